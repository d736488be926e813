#pragma once

#include "render/text.h"
#include "ui/element.h"
#include "ui/scrollablelistelement.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class InventoryPlayer;

// What the key list knows of a key: its icon, its name and the flag that marks its lock open.
struct KeyMeta {
  std::string resource;
  std::string track;
  std::string textKey;
  std::string hideFlag;
};

// One held key: its icon and its name; nothing for a key whose lock is open.
class KeyListItem : public ListItemElement {
public:
  // The known keys by lock id.
  static const std::map<std::string, KeyMeta> MetaData;

  // A lock id the table lacks shows bare, without an icon. A known key whose icon the
  // pack lacks shows its name without one; missing then names the resource.
  KeyListItem(InventoryPlayer* player, GameContext* context, const std::string& lockId, std::string* missing);
  KeyListItem(KeyListItem&&) noexcept;
  KeyListItem& operator=(KeyListItem&&) noexcept;
  ~KeyListItem() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  Vector2 gridPosition() const override { return {gridX_, gridY_}; }
  void setGridPosition(float x, float y) override;
  float gridHeight() override { return hidden_ ? 0.0f : 1.5f; }
  void setSelected(bool) override {}

  bool hidden() const { return hidden_; }
  Surface* icon() const { return icon_.get(); }
  const Text& label() const { return label_; }

private:
  std::unique_ptr<Surface> icon_;
  GameContext* context_;
  Text label_;
  float gridX_ = 0.0f, gridY_ = 0.0f;
  bool hidden_ = false;
};

// The keys pane of the items page: a title and up to eight held keys whose locks are
// still shut, in lock-id order, rebuilt from the profile on refresh().
class KeyListPane : public RawElement {
public:
  KeyListPane(InventoryPlayer* player, GameContext* context, float x, float y, float width);
  ~KeyListPane() override;

  void refresh();
  void update(double dt) override;

  const Text& titleText() const { return titleText_; }
  const std::vector<KeyListItem>& rows() const { return rows_; }

private:
  InventoryPlayer* player_;
  GameContext* context_;
  float x_, y_, width_;
  Text titleText_;
  ScrollableListElement list_;
  std::vector<KeyListItem> rows_;
  // Resources already reported missing, so that each is reported once.
  std::set<std::string> reported_;
};

} // namespace UI
} // namespace Velkor
