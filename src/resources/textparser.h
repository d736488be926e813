#pragma once

#include "core/inputtypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::IO {

// The named numbers of the current save profile (Profile::getNumber: the number
// under key, 0 when absent). An empty function stands for "no profile".
using ProfileNumbers = std::function<double(const std::string& key)>;

// Turns a shown text into a flat tree: one root whose children are, in text order,
// a node per word of plain text and a node per markup tag ({input:jump}, {gui:ok},
// {%i:key}, {%f(2):key}).
class TextParser {
public:
  class Node {
  public:
    enum NodeType : int32_t { ROOT_NODE = 0, TEXT_NODE = 1, INPUT_NODE = 2, GUI_NODE = 3, LIVE_NODE = 4 };

    explicit Node(NodeType type) : type(type) {}
    virtual uint32_t length() const = 0;
    virtual ~Node() = default;

    NodeType type;
    std::vector<std::unique_ptr<Node>> children;
  };

  class RootNode : public Node {
  public:
    RootNode() : Node(ROOT_NODE) {}
    uint32_t length() const override;
  };

  // One word with the white space around it.
  class TextNode : public Node {
  public:
    explicit TextNode(std::string text) : Node(TEXT_NODE), text(std::move(text)) {}
    // Character units, so a two-byte letter counts once.
    uint32_t length() const override;
    std::string text;
  };

  class InputNode : public Node {
  public:
    explicit InputNode(InputAction action) : Node(INPUT_NODE), action(action) {}
    uint32_t length() const override { return 1; }
    InputAction action;
  };

  class GuiNode : public Node {
  public:
    explicit GuiNode(GuiAction action) : Node(GUI_NODE), action(action) {}
    uint32_t length() const override { return 1; }
    GuiAction action;
  };

  // A number read from the profile every time it is shown.
  class LiveTextNode : public Node {
  public:
    LiveTextNode() : Node(LIVE_NODE) {}
    uint32_t length() const override { return static_cast<uint32_t>(value().size()); }
    virtual std::string value() const = 0;
  };

  class LiveIntegerNode : public LiveTextNode {
  public:
    LiveIntegerNode(std::string key, ProfileNumbers profile) : key(std::move(key)), profile(std::move(profile)) {}
    // Truncated toward zero; empty without a profile.
    std::string value() const override;
    std::string key;
    ProfileNumbers profile;
  };

  class LiveFloatNode : public LiveTextNode {
  public:
    LiveFloatNode(std::string key, int32_t precision, ProfileNumbers profile)
        : key(std::move(key)), precision(precision), profile(std::move(profile)) {}
    // Fixed notation with precision digits after the point, at most 20; empty without a
    // profile.
    std::string value() const override;
    std::string key;
    int32_t precision;
    ProfileNumbers profile;
  };

  // Raises std::out_of_range for a gui tag with an unknown value, and the errors of
  // std::stoi for a %f argument that is not a number.
  std::unique_ptr<RootNode> parse(const std::string& text, const ProfileNumbers& profile) const;
};

} // namespace Velkor::IO
