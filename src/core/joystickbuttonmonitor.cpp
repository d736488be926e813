/*
 * Turns polled gamepad state into pressed, repeated and released signals. Each connected pad has
 * an XInputSource that compares a new reading with its last snapshot, and all sources fire the
 * three signals owned by the monitor. broadcastChanges drives this: it drops unplugged pads, polls
 * the others and then sends due repeats. Hold times are kept per button, not per pad, by the
 * handlers that attachListener connects, so nothing repeats without a listener.
 */
#include "core/joystickbuttonmonitor.h"

namespace Velkor {

namespace {
constexpr double REPEAT_DELAY = 0.5;
// A repeat re-arms its entry this much before the delay, so repeats follow every 0.02 s.
constexpr double REPEAT_REARM = 0.48;
} // namespace

// Keeps the pointers it is given, so the backend and the signals must outlive the source.
XInputSource::XInputSource(int id, std::string name, GamepadBackend* backend, ButtonSignal* pressed,
                           ButtonSignal* repeated, ButtonSignal* released)
    : id_(id), name_(std::move(name)), backend_(backend), previousButtons_(GAMEPAD_BUTTON_COUNT, 0),
      pressed_(pressed), repeated_(repeated), released_(released) {
  // What is held at connection is the baseline and fires nothing.
  updateButtons(0.0f);
  snapshotButtons();
}

void XInputSource::updateButtons(float dt) {
  backend_->readState(id_, state_);
  stick_.update(state_.axes, 5, dt);
  leftTrigger_.update(state_.axes, 5);
  rightTrigger_.update(state_.axes, 5);
}

// Fires only for differences from the snapshot: a button held through two polls gives one press.
void XInputSource::broadcastOnEachChange() {
  for (int button = 0; button < GAMEPAD_BUTTON_COUNT; ++button) {
    if (state_.buttons[button] == previousButtons_[button]) continue;
    if (state_.buttons[button] == 1) (*pressed_)(JoystickInput(button), id_);
    else (*released_)(JoystickInput(button), id_);
  }

  // Back at the centre both directions are released: left before right, down before up.
  const auto stickAxis = [this](AnalogueStick::Mode mode, AnalogueStick::Mode previous, JoystickInput positive,
                                JoystickInput negative, JoystickInput releaseFirst, JoystickInput releaseSecond) {
    if (mode == previous) return;
    if (mode == AnalogueStick::Positive) (*pressed_)(positive, id_);
    else if (mode == AnalogueStick::Negative) (*pressed_)(negative, id_);
    else {
      (*released_)(releaseFirst, id_);
      (*released_)(releaseSecond, id_);
    }
  };
  stickAxis(stick_.modeX(), previousStick_[0], JoyDpadRight, JoyDpadLeft, JoyDpadLeft, JoyDpadRight);
  // Positive is down on this axis, as in GLFW's gamepad axes.
  stickAxis(stick_.modeY(), previousStick_[1], JoyDpadDown, JoyDpadUp, JoyDpadDown, JoyDpadUp);

  const auto trigger = [this](AnalogueButton::Mode mode, AnalogueButton::Mode previous, JoystickInput button) {
    if (mode == previous) return;
    if (mode == AnalogueButton::Released) (*released_)(button, id_);
    else (*pressed_)(button, id_);
  };
  trigger(leftTrigger_.mode(), previousTriggers_[4], JoyLeftTrigger);
  trigger(rightTrigger_.mode(), previousTriggers_[5], JoyRightTrigger);
}

void XInputSource::snapshotButtons() {
  for (int button = 0; button < GAMEPAD_BUTTON_COUNT; ++button) previousButtons_[button] = state_.buttons[button];
  previousStick_[0] = stick_.modeX();
  previousStick_[1] = stick_.modeY();
  previousTriggers_[4] = leftTrigger_.mode();
  previousTriggers_[5] = rightTrigger_.mode();
}

// The order matters: a snapshot taken before the comparison would hide every change.
void XInputSource::poll(double dt) {
  updateButtons(static_cast<float>(dt));
  broadcastOnEachChange();
  snapshotButtons();
}

// Announces the button's present state whether or not it changed, and leaves the snapshot alone.
void XInputSource::broadcastOnEventType(int button) {
  if (state_.buttons[button] == 1) (*pressed_)(JoystickInput(button), id_);
  else if (state_.buttons[button] == 0) (*released_)(JoystickInput(button), id_);
}

// Works from the last snapshot, as the pad may no longer be there to read. Only the stick
// direction that was held is released, unlike the return to the centre, which releases both.
void XInputSource::releaseAllHeld() {
  for (int button = 0; button < GAMEPAD_BUTTON_COUNT; ++button)
    if (previousButtons_[button] == 1) (*released_)(JoystickInput(button), id_);
  const auto stickAxis = [this](AnalogueStick::Mode previous, JoystickInput positive, JoystickInput negative) {
    if (previous == AnalogueStick::Positive) (*released_)(positive, id_);
    if (previous == AnalogueStick::Negative) (*released_)(negative, id_);
  };
  stickAxis(previousStick_[0], JoyDpadRight, JoyDpadLeft);
  stickAxis(previousStick_[1], JoyDpadDown, JoyDpadUp);
  if (previousTriggers_[4] == AnalogueButton::Pressed) (*released_)(JoyLeftTrigger, id_);
  if (previousTriggers_[5] == AnalogueButton::Pressed) (*released_)(JoyRightTrigger, id_);
}

JoystickButtonMonitor::JoystickButtonMonitor(std::function<void()> sourceLost, GamepadBackend* backend)
    : sourceLost_(std::move(sourceLost)), backend_(backend) {}

// The handlers capture this and the bare listener pointer, so both must stay alive as long as the
// signals can fire.
void JoystickButtonMonitor::attachListener(JoystickEvent* listener) {
  pressed_.connect([this, listener](JoystickInput button, int id) {
    if (action_) action_();
    // Only a press makes its pad the current source; repeats arrive with id -1 and must not. It is
    // set before the listener runs, so the listener already sees the new source.
    updateLastSource(id);
    listener->onButtonPressed(button);
    heldSince_[button] = backend_->time();
  });
  repeated_.connect([this, listener](JoystickInput button, int) {
    if (action_) action_();
    listener->onButtonRepeated(button);
    heldSince_[button] = backend_->time() - REPEAT_REARM;
  });
  released_.connect([this, listener](JoystickInput button, int) {
    if (action_) action_();
    listener->onButtonReleased(button);
    heldSince_.erase(button);
  });
}

void JoystickButtonMonitor::connectInput(int id, const std::string& name) {
  // -1 means no current source. The first pad to connect then becomes current without a press; a
  // later one has to press a button.
  if (lastSource_ == -1) {
    changed_ = id != -1;
    lastSource_ = id;
  }
  // Connecting a known id again keeps its source and snapshot.
  if (sources_.count(id) != 0) return;
  sources_.emplace(id, XInputSource(id, name, backend_, &pressed_, &repeated_, &released_));
}

void JoystickButtonMonitor::disconnectInput(int id) {
  if (id == lastSource_) sourceLost_();
  // Removal waits for the next broadcastChanges, so the source is still in the map while
  // sourceLost_ runs.
  pendingDisconnections_.push_back(id);
}

void JoystickButtonMonitor::broadcastChanges(double dt) {
  for (int id : pendingDisconnections_) {
    const auto it = sources_.find(id);
    if (it == sources_.end()) continue;
    // Whatever the unplugged pad held is let go, so nothing repeats forever.
    if (updating_) it->second.releaseAllHeld();
    sources_.erase(it);
  }
  pendingDisconnections_.clear();
  if (!updating_) return;

  for (auto& [id, source] : sources_) source.poll(dt);

  // A button pressed at 10.0 is due from 10.5. If its repeat is handled at 10.5, the entry becomes
  // 10.02 and is due again at 10.52. However late the call, a button repeats at most once in it.
  const double now = backend_->time();
  // Collected first because the repeat handlers write to heldSince_, which must not happen while
  // it is being walked.
  std::vector<int> due;
  for (const auto& [button, since] : heldSince_)
    if (now - since >= REPEAT_DELAY) due.push_back(button);
  for (int button : due) repeated_(JoystickInput(button), -1);
}

// changed_ reflects the latest press only: a second press on the same pad sets it back to false.
void JoystickButtonMonitor::updateLastSource(int id) {
  changed_ = id != lastSource_;
  lastSource_ = id;
}

// Throws std::out_of_range when the current id has no source, as after stopUsing.
const std::string& JoystickButtonMonitor::currentSourceName() const { return sources_.at(lastSource_).controllerName(); }

// Pads stay connected and polled; the next press chooses the current source again.
void JoystickButtonMonitor::stopUsing() {
  lastSource_ = -1;
  changed_ = false;
}

// Old hold times are dropped, so a button held since before this call does not repeat until it is
// pressed anew.
void JoystickButtonMonitor::startUpdate() {
  heldSince_.clear();
  updating_ = true;
}

} // namespace Velkor
