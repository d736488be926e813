/*
 * Lays out a quest's description and objectives once, at construction, and on each update draws
 * those texts with a check box beside each objective. The translated strings and the row positions
 * are fixed when the object is built, so a change of language needs a new element. The objectives
 * are copied too, so later progress shows only in a rebuilt one. A single check box surface serves
 * all the objectives: it is moved, switched to the right track and drawn once for each.
 */
#include "ui/hud/objectiveelement.h"

#include "core/gamecontext.h"
#include "profile/profilenumbers.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "render/animation.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"

namespace Velkor::UI {

namespace {

const std::string CHECKBOX = "RESOURCES\\GUI\\OBJECTIVE-CHECKBOX-16X16";
constexpr float DEPTH = 1.1f;
constexpr float LINE_SPACING = 2.0f;
constexpr float TOP = 4.75f;
// Each block is followed by a gap; this is a line and that gap in grid rows.
constexpr float LINE_STEP = 0.6f;

} // namespace

struct ObjectiveElementImpl {
  int descriptionLines = 0;
  GameContext* context;
  Text description;
  std::vector<Text> objectiveTexts;
  // Runs parallel to objectiveTexts: the same index in both means the same objective.
  std::vector<Quests::Objective> objectives;
  std::unique_ptr<Surface> checkbox;
  Profile* profile;

  ObjectiveElementImpl(GameContext* context, const std::string& desc, const std::vector<Quests::Objective>& goals,
                       const I18n::Values& args, Profile* profile)
      : context(context),
        description(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT),
        objectives(goals),
        checkbox(MakeGuiSurface(context, CHECKBOX)),
        profile(profile) {
    description.maxWidth(10.0f);
    description.write(context->i18n->t(desc, args), 0.75f, TOP, DEPTH, LINE_SPACING);
    descriptionLines = description.lines();
    // Leaves one empty row under the wrapped description: with two lines, y = 4.75 - 3 * 0.6 =
    // 2.95.
    float y = TOP - static_cast<float>(descriptionLines + 1) * LINE_STEP;
    for (const Quests::Objective& objective : objectives) {
      Text text(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT);
      text.maxWidth(9.0f);
      text.write(context->i18n->t(objective.text, args), 1.75f, y, DEPTH, LINE_SPACING);
      // The line count must be read before the move below empties text. An objective that wraps to
      // two lines pushes the next one down by 1.8 rows.
      y -= static_cast<float>(text.lines() + 1) * LINE_STEP;
      objectiveTexts.push_back(std::move(text));
    }
  }
};

ObjectiveElement::ObjectiveElement(GameContext* context, const std::string& desc,
                                   const std::vector<Quests::Objective>& objectives,
                                   const std::vector<std::pair<std::string, std::string>>& args, Profile* profile)
    : impl_(std::make_unique<ObjectiveElementImpl>(context, desc, objectives, args, profile)) {}

ObjectiveElement::~ObjectiveElement() = default;
ObjectiveElement::ObjectiveElement(ObjectiveElement&&) noexcept = default;
ObjectiveElement& ObjectiveElement::operator=(ObjectiveElement&&) noexcept = default;

void ObjectiveElement::update(double dt) {
  ObjectiveElementImpl& d = *impl_;
  d.description.update(dt);
  for (size_t i = 0; i < d.objectiveTexts.size(); ++i) {
    Text& text = d.objectiveTexts[i];
    d.checkbox->translateGrid(0.6f, text.position().second + 0.225f, DEPTH);
    // The track has to be set before each draw, or the shared box would still show the state of
    // the objective before it.
    if (d.checkbox->animation)
      d.checkbox->animation->setTrack(d.objectives[i].completed ? "checked" : "unchecked", false, true, false);
    d.context->renderer->draw(d.checkbox.get(), dt);
    text.update(dt);
  }
}

int ObjectiveElement::descriptionLines() const { return impl_->descriptionLines; }

float ObjectiveElement::objectiveY(size_t objective) const {
  // An index past the last objective throws std::out_of_range.
  return impl_->objectiveTexts.at(objective).position().second;
}

} // namespace Velkor::UI
