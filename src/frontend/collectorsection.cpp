/*
 * Draws the statistics page that closes the end credits: eight icon counters, summary lines, a
 * possible reward and the thanks, all shifted by one scroll offset. The constructor writes the
 * texts once, and each render then advances the clocks, runs the counters that are due and places
 * everything anew. The eighth counter starts the scroll through its callback, and the end of the
 * scroll fires the section's own callback. Rate, rank and adjective are computed by free functions
 * from the same statistics.
 */
#include "frontend/collectorsection.h"

#include "core/gamecontext.h"
#include "frontend/frontendmath.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"

#include <cstdio>

namespace Velkor {

namespace {

constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
// Matches the thanks line, which starts at row -28 and so comes to rest at row 0.
constexpr float SCROLL_END = 28.0f;
constexpr double SCROLL_WAIT = 3.6;
// Cells per second: the full 28 cells take 56 seconds.
constexpr float SCROLL_SPEED = 0.5f;
const std::string REWARD_ICON = "RESOURCES\\SPECIAL\\BUN-32X32";

// target points to a member of CreditsStats, so the counters and the collection rate read the same
// field through the same row.
struct CounterRow {
  const char* icon;
  float x, y;
  int CreditsStats::*target;
  int maximum;
  const char* track;
};

// The order is the order of appearance, and the last row is the one whose counter starts the
// scroll. The number of rows is also built into the collectables_ array, the constructor's loop
// and the factor in CollectionRate.
const CounterRow COUNTERS[8] = {
    {"RESOURCES\\INVENTORIAL\\BOOK-32X32", -6.5f, 3.0f, &CreditsStats::booksTurnedIn, 100, "default"},
    {"RESOURCES\\INVENTORIAL\\BOTTLE_32X32", -2.0f, 3.0f, &CreditsStats::bottles, 9, "default"},
    {"RESOURCES\\INVENTORIAL\\AUG_32X32", 2.0f, 3.0f, &CreditsStats::augmentations, 23, "armor_augment_1"},
    {"RESOURCES\\INVENTORIAL\\MAP_PIECE_32X32", 5.5f, 3.0f, &CreditsStats::mapPieces, 13, "default"},
    {"RESOURCES\\INVENTORIAL\\UPGRADE_ARROW", -6.0f, -1.0f, &CreditsStats::arrowUpgrades, 12, "default"},
    {"RESOURCES\\INVENTORIAL\\OUROBOROS_32X32", -2.0f, -0.5f, &CreditsStats::ouroborosLevel, 5, "default"},
    {"RESOURCES\\INVENTORIAL\\HEART_UP32X32", 2.0f, -0.5f, &CreditsStats::hearts, 10, "default"},
    {"RESOURCES\\INVENTORIAL\\UPGRADE_BULLET", 6.0f, -1.0f, &CreditsStats::bulletUpgrades, 6, "default"},
};

// The names that earn the reward.
const char* const REWARDED[6] = {"MIRELDA", "TOVEK", "ISAUNE", "BRANNOC", "JUTTA", "ORVILLE"};

// The longest int, "-2147483648", takes 11 characters and a closing zero.
std::string Decimal(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

std::string Counter(int count, int maximum) { return Decimal(count) + "/" + Decimal(maximum); }

} // namespace

// A target of 0 gives an infinite step, so the count never moves; the first render then finds 0 >=
// 0 and reports the counter as done at once.
Collectable::Collectable(GameContext* context, const std::string& icon, float x, float y, int target, int maximum,
                         const std::string& track)
    : x_(x), y_(y), step_(1.0 / static_cast<double>(target)), target_(target), maximum_(maximum), context_(context),
      counter_(context, Keys::Glyph::DEFAULT_FONT), icon_(FrontEnd::MakeSurface(context, icon)) {
  // Comes before placeCounter, which reads the icon's grid size to position the text.
  FrontEnd::ScaleToOneFrame(icon_.get());
  icon_->translateGrid(x_, y_, 0.0f);
  counter_.maxWidth(6.0f);
  counter_.align(CENTRED);
  placeCounter(0.0f);
  if (icon_->animation) icon_->animation->setTrack(track, false, true, false);
}

Collectable::~Collectable() = default;

// Centres the count on the icon, one cell below it. For an icon of 2 by 2 cells at (2, 3) without
// scroll, the text goes to (2.5, 1). It is written again on each render because both the number
// and the scroll can change.
void Collectable::placeCounter(float scroll) {
  const auto [w, h] = icon_->gridSize();
  counter_.write(Counter(count_, maximum_), x_ + w / 2.0f - 0.5f, y_ - h / 2.0f - 1.0f + scroll, 1.0f);
}

void Collectable::render(double dt, float tau, float scroll) {
  // tau doubles as the fade: the counter brightens evenly over its first second in view.
  const float brightness = tau > 1.0f ? 1.0f : tau;
  if (tau > 0.9f) clock_ += dt;
  // Back to 0, not less a step: one step a frame at most, each a whole number of frames.
  if (clock_ >= step_) {
    clock_ = 0.0;
    ++count_;
  }
  // The clock keeps running after the target is reached, so the count is cut back here on later
  // frames. done_ makes sure the callback runs only once.
  if (count_ >= target_) {
    count_ = target_;
    if (!done_) {
      done_ = true;
      if (done_callback_) done_callback_();
    }
  }
  placeCounter(scroll);
  icon_->contrast = brightness;
  icon_->translateGrid(x_, y_ + scroll, 0.0f);
  context_->renderer->draw(icon_.get(), dt);
  counter_.style().contrast = brightness;
  counter_.update(dt);
}

// The factor 0.125 averages the eight shares. Seven full counters and 50 of 100 books add up to
// 7.5, which gives 93.75 percent.
float CollectionRate(const CreditsStats& stats) {
  float sum = 0.0f;
  for (const CounterRow& row : COUNTERS) sum += static_cast<float>(stats.*row.target) / static_cast<float>(row.maximum);
  return sum * 0.125f * 100.0f;
}

std::string RankKey(float rate) {
  static const std::pair<float, const char*> RANKS[] = {
      {10.0f, "hater_of_items"}, {20.0f, "ignoramus"},    {30.0f, "item_dodger"},   {40.0f, "amateur_collector"},
      {50.0f, "collector"},      {60.0f, "item_seeker"},  {70.0f, "hawkeye"},       {80.0f, "explorer"},
      {90.0f, "serious_explorer"}, {99.0f, "expert_explorer"}};
  // The limits rise and are inclusive, so the first one that fits decides: 10 is still
  // "hater_of_items", 10.5 is "ignoramus", and only a rate above 99 gets past the table.
  for (const auto& [limit, name] : RANKS)
    if (rate <= limit) return std::string("credits.rank.") + name;
  return "credits.rank.perfect_explorer";
}

std::string AdjectiveKey(int deaths) {
  if (deaths == 0) return "credits.adj.invincible";
  static const std::pair<int, const char*> ADJECTIVES[] = {{2, "classic"}, {10, "undefeated"}, {20, "resolute"},
                                                           {30, "cautious"}, {50, "impetuous"}, {75, "rash"},
                                                           {100, "careless"}};
  // No deaths has been handled above, so "classic" covers 1 and 2, "undefeated" starts at 3, and
  // 101 or more falls through to the last key.
  for (const auto& [limit, name] : ADJECTIVES)
    if (deaths <= limit) return std::string("credits.adj.") + name;
  return "credits.adj.suicidal";
}

bool EarnsReward(const std::string& name) {
  for (const char* rewarded : REWARDED)
    if (name == rewarded) return true;
  return false;
}

CollectorSection::CollectorSection(GameContext* context, const CreditsStats& stats)
    : context_(context), thanks_(context, Keys::Glyph::DEFAULT_FONT),
      button_hint_(context, Keys::Glyph::SMALL_GUI_FONT) {
  for (size_t k = 0; k < 8; ++k) {
    const CounterRow& row = COUNTERS[k];
    collectables_[k] = std::make_unique<Collectable>(context, row.icon, row.x, row.y, stats.*row.target,
                                                     row.maximum, row.track);
  }
  // Room for all six lines is reserved first, so no finished Text has to move as the list grows.
  // Their order is fixed: rate, deaths, rooms, rank heading, rank text, reward. The code below and
  // the accessors use these indexes.
  summary_.reserve(6);
  for (float y : {-8.0f, -10.0f, -12.0f, -16.0f, -17.0f, -22.0f}) summary_.push_back({Text(context, Keys::Glyph::DEFAULT_FONT), y});
  reward_icon_.reset(FrontEnd::MakeSurface(context, REWARD_ICON));
  FrontEnd::ScaleToOneFrame(reward_icon_.get());
  reward_icon_->translateGrid(0.0f, -24.0f, 1.0f);

  char rate[32];
  std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(CollectionRate(stats)));
  // Capturing this is sound because the section owns the counter, so the callback goes when the
  // section does.
  collectables_[7]->onDone([this] { scrolling_ = true; });

  const I18n& i18n = *context->i18n;
  auto put = [](Text& text, const std::string& value, float y) {
    text.align(CENTRED);
    text.write(value, 0.0f, y, 1.0f);
  };
  put(summary_[0].text, i18n.t("credits.item_collection_rate", {{"rate", rate}}), summary_[0].y);
  put(summary_[1].text, i18n.t("credits.number_of_deaths", {{"deaths", Decimal(stats.deaths)}}), summary_[1].y);
  put(summary_[2].text, i18n.t("credits.rooms_explored", {{"count", Decimal(stats.roomsVisited)}}), summary_[2].y);
  put(thanks_, i18n.t("credits.thanks_for_playing"), -28.0f);
  button_hint_.align(CENTRED);
  // Row -1 lies just below the final place of the thanks, and the hint is never scrolled.
  button_hint_.write("~ " + i18n.t("credits.button_help", {{"button", "{gui:ok}"}}) + " ~", 0.0f, -1.0f, 1.0f);
  Text& reward = summary_[5].text;
  reward.align(CENTRED);
  if (EarnsReward(stats.name)) {
    reward.write(i18n.t("credits.cinnamon_bun"), 0.0f, summary_[5].y, 1.0f, 1.5f);
    reward_shown_ = true;
  } else {
    reward.write("", 0.0f, summary_[5].y, 1.0f);
  }
  put(summary_[3].text, i18n.t("credits.rank_and_title"), summary_[3].y);
  const std::string adjective = i18n.t(AdjectiveKey(stats.deaths));
  // The rank uses the unrounded rate, not the two-decimal text shown above it.
  const std::string rank = i18n.t(RankKey(CollectionRate(stats)));
  put(summary_[4].text, i18n.t("credits.rank_text", {{"name", stats.name}, {"adj", adjective}, {"rank", rank}}),
      summary_[4].y);
}

CollectorSection::~CollectorSection() = default;

void CollectorSection::render(double dt, float) {
  if (scrolling_) {
    scroll_clock_ += dt;
    // The scroll clock starts with the last counter's callback, so the completed counts stay still
    // for the waiting time.
    if (scroll_clock_ > SCROLL_WAIT) offset_ += SCROLL_SPEED * static_cast<float>(dt);
    // Stops exactly at the end position and clears scrolling_, so this block runs once. The
    // callback runs before finished_ is set and would still read finished() as false.
    if (offset_ > SCROLL_END) {
      offset_ = SCROLL_END;
      scrolling_ = false;
      if (done_callback_) done_callback_();
      finished_ = true;
    }
  }
  elapsed_ += dt;
  for (size_t k = 0; k < collectables_.size(); ++k) {
    // Counter k is due k seconds after the first render: at 3.5 seconds counter 2 has a tau of
    // 1.5, while counter 4 is at -0.5 and is skipped.
    const float tau = static_cast<float>(elapsed_ - static_cast<double>(k));
    if (tau < 0.0f) continue;
    collectables_[k]->render(dt, tau, offset_);
  }
  for (Line& line : summary_) {
    // Placed from its stored row plus the total offset, not moved on from its last position.
    line.text.translateGrid(0.0f, line.y + offset_);
    line.text.update(dt);
  }
  if (reward_shown_) {
    // Repeats the resting row given in the constructor; the two must agree.
    reward_icon_->translateGrid(0.0f, -24.0f + offset_, 1.0f);
    context_->renderer->draw(reward_icon_.get(), dt);
  }
  thanks_.translateGrid(0.0f, -28.0f + offset_);
  thanks_.update(dt);
  if (finished_) button_hint_.update(dt);
}

} // namespace Velkor
