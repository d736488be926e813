/*
 * Builds GLSL programs from source files and switches between them. Source text passes through the
 * include reader, optionally gets defines, and is then compiled and linked by the constructor,
 * which reports failures as exceptions and releases the OpenGL objects it made. All programs share
 * _last, the cached name of the current program, so every switch has to go through MakeCurrent()
 * for the cache to stay true. Uniform setters, textures and draws act on the OpenGL state of the
 * moment, so use() or activate() comes before them.
 */
#include "render/shaderprogram.h"

#include "core/atomicfile.h"
#include "core/exceptions.h"
#include "core/logger.h"
#include "render/glshadermapping.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <limits>
#include <sstream>
#include <unordered_set>

namespace Velkor {

struct ShaderProgramImpl {
  GLuint program = 0;
  // Bytes per vertex, summed from the input flags in the constructor.
  int vertexSize = 0;
  GLuint vertexShader = 0;
  GLuint fragmentShader = 0;
};

namespace {

// The program made current last, so that use() can skip redundant switches.
GLuint _last = std::numeric_limits<GLuint>::max();

// GLSL allows only comments and white space before #version, so this text and the header put
// before each file must remain comments.
const char* const BANNER =
    "/*\n * AUTO GENERATED GLSL SHADER\n * You can dump this code and see the generated\n"
    " * code that actually gets compiled, but changing\n * the content of this file is a waste of your time\n"
    " */\n\n";

// The game's shaders are a few KiB each.
constexpr std::size_t MAX_SHADER_BYTES = std::size_t{1} << 20;

std::string readNextFileWithPossibleIncludes(const std::string& path, const std::string& includedFrom,
                                             std::unordered_set<std::string>& expanded) {
  // Marked before its lines are read, so a file that includes itself, directly or through others,
  // is skipped the second time instead of recursing forever.
  expanded.insert(path);
  std::string result = "\n\n/*\n * " + path;
  if (!includedFrom.empty()) result += "\n * NOTE: included from " + includedFrom;
  result += "\n */\n\n";

  // A file that cannot be read contributes only its header; compiling then fails
  // with the driver's message.
  std::istringstream text;
  try {
    text.str(IO::ReadWholeFile(path, MAX_SHADER_BYTES));
  } catch (const IO::ReadError& e) {
    Log::Write(Log::warn, e.what());
  }
  std::string line;
  while (std::getline(text, line)) {
    // Only a line that starts with the directive in column 0 is expanded. An indented one is
    // copied through unchanged.
    if (line.compare(0, 8, "#include") != 0) {
      result += line + "\n";
      continue;
    }
    // The shortest form is the directive, a space and two quotes, 11 characters. Below that the
    // length computed in the next step would wrap around.
    if (line.size() < 11) throw std::out_of_range("Include line too short: " + line);
    // Drops the 10 characters up to the opening quote and the closing quote at the end: #include
    // "a.glsl" has 17 characters, so 6 are taken from position 10, giving a.glsl. The name is used
    // as it stands, not relative to the including file.
    const std::string name = line.substr(10, line.size() - 11);
    if (expanded.count(name) != 0) continue;
    result += readNextFileWithPossibleIncludes(name, path, expanded);
    result += "\n/* Back in file " + path + " */\n";
  }
  return result;
}

std::string GlErrorName(GLenum error) {
  switch (error) {
  case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
  case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
  case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
  case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
  default: return "";
  }
}

void ThrowOnGlErrors() {
  GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  // OpenGL may hold several error flags and returns one per call, so the loop runs until none is
  // left. Otherwise the remaining ones would surface at a later, unrelated check.
  std::string message = "OpenGL crashed because of the following issues:\n";
  for (; error != GL_NO_ERROR; error = glGetError()) message += " - " + GlErrorName(error) + "\n";
  throw RendererException(message);
}

// Returns a compiled shader that the caller must delete. On failure the shader is deleted here,
// after its log has been read, and the exception carries at most 511 characters of that log.
GLuint CompileShader(GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const GLchar* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint status = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (status != GL_TRUE) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    throw ShaderCompilerException(log);
  }
  return shader;
}

// Skips the driver call when the program is already current. Calling glUseProgram elsewhere would
// leave _last stale and make this skip a switch that is needed.
void MakeCurrent(GLuint program) {
  if (program == _last) return;
  glUseProgram(program);
  _last = program;
}

} // namespace

std::string readFileWithPossibleIncludes(const std::string& path) {
  // One set serves the whole expansion, so a file included by two others appears once, at its
  // first place.
  std::unordered_set<std::string> expanded;
  return BANNER + readNextFileWithPossibleIncludes(path, "", expanded);
}

// The defines must follow #version because GLSL wants that directive first. For "#version 330" and
// a newline, the newline is at index 12 and the defines go in at 13. Without such a line they go
// in at 0.
std::string WithDefines(const std::string& source, const std::vector<std::string>& defines) {
  std::string lines;
  for (const std::string& name : defines) lines += "#define " + name + " 1\n";
  size_t at = 0;
  for (size_t start = 0; start < source.size();) {
    const size_t end = source.find('\n', start);
    if (source.compare(start, 8, "#version") == 0) {
      at = end == std::string::npos ? source.size() : end + 1;
      break;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string result = source;
  // When the defines land at the end of text that has no final newline, one is put in front so
  // that the first define does not join the last line.
  if (at == source.size() && (source.empty() || source.back() != '\n')) lines.insert(0, "\n");
  return result.insert(at, lines);
}

ShaderProgram* ShaderProgram::FromSourceFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                              int inputFlags) {
  const std::string vertexSource = readFileWithPossibleIncludes(vertexPath);
  const std::string fragmentSource = readFileWithPossibleIncludes(fragmentPath);
  return new ShaderProgram(vertexSource, fragmentSource, inputFlags);
}

ShaderProgram* ShaderProgram::FromSourceFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                              int inputFlags, const std::vector<std::string>& defines) {
  const std::string vertexSource = WithDefines(readFileWithPossibleIncludes(vertexPath), defines);
  const std::string fragmentSource = WithDefines(readFileWithPossibleIncludes(fragmentPath), defines);
  return new ShaderProgram(vertexSource, fragmentSource, inputFlags);
}

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, int inputFlags)
    : impl_(std::make_unique<ShaderProgramImpl>()) {
  // Each bit adds one input: flags 3 give three floats plus two floats, 20 bytes. The flags affect
  // only this sum, not the attribute locations bound below.
  if (inputFlags & 1) impl_->vertexSize += ShaderMapping::ByteSizeOf(FLOAT3);
  if (inputFlags & 2) impl_->vertexSize += ShaderMapping::ByteSizeOf(FLOAT2);
  if (inputFlags & 4) impl_->vertexSize += ShaderMapping::ByteSizeOf(FLOAT4);
  if (inputFlags & 8) impl_->vertexSize += ShaderMapping::ByteSizeOf(FLOAT1);

  impl_->vertexShader = CompileShader(GL_VERTEX_SHADER, vertexSource);
  // The destructor does not run when a constructor throws, so the vertex shader has to be released
  // here.
  try {
    impl_->fragmentShader = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(impl_->vertexShader);
    throw;
  }

  impl_->program = glCreateProgram();
  // Every input gets its location before linking; the texture unit index is not
  // left to the linker, whose choice need not be 3.
  glBindAttribLocation(impl_->program, 0, "position");
  glBindAttribLocation(impl_->program, 1, "color");
  glBindAttribLocation(impl_->program, 2, "texcoord");
  glBindAttribLocation(impl_->program, 3, "texunit");
  glAttachShader(impl_->program, impl_->vertexShader);
  glAttachShader(impl_->program, impl_->fragmentShader);
  glLinkProgram(impl_->program);
  // Attached shaders are only marked for deletion; they live until they are detached or the
  // program is deleted. Deleting the program after a failed link therefore frees them too.
  glDeleteShader(impl_->vertexShader);
  glDeleteShader(impl_->fragmentShader);

  // A program that failed is deleted, and never made current: using it would
  // leave an error behind for the next use() of a good program.
  try {
    // This also raises errors left pending by OpenGL calls made before the constructor.
    ThrowOnGlErrors();
    GLint status = 0;
    glGetProgramiv(impl_->program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
      char log[512] = {};
      glGetProgramInfoLog(impl_->program, sizeof(log), nullptr, log);
      throw ShaderLinkException(log);
    }
  } catch (...) {
    glDeleteProgram(impl_->program);
    throw;
  }
  MakeCurrent(impl_->program);
}

ShaderProgram::~ShaderProgram() {
  // Detaching releases the shaders, which the constructor has already marked for deletion.
  glDetachShader(impl_->program, impl_->fragmentShader);
  glDetachShader(impl_->program, impl_->vertexShader);
  glDeleteProgram(impl_->program);
  // The driver may hand this name to a later program, which must not be taken as current.
  if (_last == impl_->program) _last = std::numeric_limits<GLuint>::max();
}

void ShaderProgram::use() {
  ThrowOnGlErrors();
  MakeCurrent(impl_->program);
}

void ShaderProgram::activate() {
  MakeCurrent(impl_->program);
}

// Answers from the cached name without asking the driver.
bool ShaderProgram::current() const {
  return _last == impl_->program;
}

// The unit is an index from 0, and the sampler uniform has to hold the same index. The unit stays
// active afterwards, so later texture calls act on it.
void ShaderProgram::bindTexture(unsigned texture, unsigned unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void ShaderProgram::render() {
  // The null pointer is offset 0 in the bound element buffer, which must hold at least six 32-bit
  // unsigned indices.
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

// Asks the driver on each call. A name that is not an active uniform gives -1, which the glUniform
// calls silently ignore, so setting a uniform the linker removed does nothing.
int ShaderProgram::location(const std::string& name) const {
  return glGetUniformLocation(impl_->program, name.c_str());
}

void ShaderProgram::setUniformFloat(const std::string& name, float value) {
  glUniform1f(location(name), value);
}

void ShaderProgram::setUniformInt(const std::string& name, int value) {
  glUniform1i(location(name), value);
}

// Count is the number of array elements to read from values.
void ShaderProgram::setUniformIntArray(const std::string& name, int count, int* values) {
  glUniform1iv(location(name), count, values);
}

void ShaderProgram::setUniformVector4(const std::string& name, float* values) {
  glUniform4fv(location(name), 1, values);
}

void ShaderProgram::setUniformMatrix(const std::string& name, float* values) {
  // GL_FALSE means the 16 floats are already in column-major order, as glm stores them.
  glUniformMatrix4fv(location(name), 1, GL_FALSE, values);
}

int ShaderProgram::vertexSize() const {
  return impl_->vertexSize;
}

} // namespace Velkor
