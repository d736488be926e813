#pragma once

#include <memory>
#include <string>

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

  // Compiles, links and makes the program current. The input flags select the
  // vertex inputs whose sizes make up vertexSize (15: all four, 40 bytes).
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, int inputFlags);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Raises any pending OpenGL error, then makes the program current.
  void use();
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
  unsigned name() const;

private:
  int location(const std::string& name) const;

  std::unique_ptr<ShaderProgramImpl> impl_;
};

// Reads a shader source file, expanding "#include" lines (column 0) once per file.
std::string readFileWithPossibleIncludes(const std::string& path);

} // namespace Velkor
