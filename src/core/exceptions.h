/*
 * Defines the exception types, which share no base class but std::exception, so a single handler
 * for all of them has to catch that. A macro stamps out the classes that differ only in name and
 * is undefined again so that it does not reach including files. The classes written by hand have a
 * fixed text, a number or a prefixed message.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace Velkor {

// The engine's errors. Each derives straight from std::exception; most carry a message.
#define VELKOR_MESSAGE_EXCEPTION(Name)                                   \
  class Name : public std::exception {                                   \
  public:                                                                \
    explicit Name(std::string message) : message_(std::move(message)) {} \
    ~Name() override = default;                                          \
    const char* what() const noexcept override { return message_.c_str(); } \
                                                                         \
  private:                                                               \
    std::string message_;                                                \
  };

// The macro's body ends in its own semicolon, so these lines take none.
VELKOR_MESSAGE_EXCEPTION(EngineException)
VELKOR_MESSAGE_EXCEPTION(RendererException)
VELKOR_MESSAGE_EXCEPTION(ShaderCompilerException)
VELKOR_MESSAGE_EXCEPTION(ShaderLinkException)
VELKOR_MESSAGE_EXCEPTION(TimerException)
VELKOR_MESSAGE_EXCEPTION(AreaConfigurationException)
VELKOR_MESSAGE_EXCEPTION(EntityException)
VELKOR_MESSAGE_EXCEPTION(ProfileException)

#undef VELKOR_MESSAGE_EXCEPTION

class InitFailedException : public std::exception {
public:
  ~InitFailedException() override = default;
  const char* what() const noexcept override { return "GLFW failed to initialize"; }
};

class UnknownShaderInputException : public std::exception {
public:
  explicit UnknownShaderInputException(int32_t input) : input_(input) {}
  ~UnknownShaderInputException() override = default;
  const char* what() const noexcept override { return "Unknown shader input type"; }
  // what() gives the same text for every input, so the rejected number can be had only here.
  int32_t input() const { return input_; }

private:
  int32_t input_;
};

class KeyMissingException : public std::exception {
public:
  // Built once and stored, because what() returns a pointer into the member. Key "Lang" gives
  // "Missing key: Lang".
  explicit KeyMissingException(const std::string& key) : message_("Missing key: " + key) {}
  ~KeyMissingException() override = default;
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

} // namespace Velkor
