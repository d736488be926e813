#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct ShaderProgramImpl;

// A linked GLSL program from a vertex and a fragment shader. Every vertex input
// is bound to its fixed location before linking: "position" 0, "color" 1,
// "texcoord" 2, "texunit" 3.
class ShaderProgram {
public:
  // Reads both files through the include reader; the caller owns the result.
  static ShaderProgram* FromSourceFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                        int inputFlags);
  // The same with each name defined (as 1) in both sources, right after their #version line.
  static ShaderProgram* FromSourceFiles(const std::string& vertexPath, const std::string& fragmentPath,
                                        int inputFlags, const std::vector<std::string>& defines);

  // Compiles, links and makes the program current. The input flags select the
  // vertex inputs whose sizes make up vertexSize (15: all four, 40 bytes).
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, int inputFlags);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Raises any pending OpenGL error, then makes the program current.
  void use();
  // Makes the program current without looking at OpenGL errors: for switching to a variant
  // program and back within a frame, which leaves raising errors to use().
  void activate();
  bool current() const;
  void bindTexture(unsigned texture, unsigned unit);
  // Draws one quad (six indices) of the bound element buffer.
  void render();

  // These set the value on whichever program is current at the time.
  void setUniformFloat(const std::string& name, float value);
  void setUniformInt(const std::string& name, int value);
  void setUniformIntArray(const std::string& name, int count, int* values);
  void setUniformVector4(const std::string& name, float* values);
  void setUniformMatrix(const std::string& name, float* values);

  int vertexSize() const;

private:
  int location(const std::string& name) const;

  std::unique_ptr<ShaderProgramImpl> impl_;
};

// Reads a shader source file, expanding "#include" lines (column 0) once per file.
std::string readFileWithPossibleIncludes(const std::string& path);
// The source with "#define name 1" lines after its first #version line (or at its start).
std::string WithDefines(const std::string& source, const std::vector<std::string>& defines);

} // namespace Velkor
