/*
 * Combines a framed window, a two-row list and a centred text into one question. Cancel answers
 * directly, while other keys go to the list, whose rows call answer when selected. answer informs
 * the handler and sets the disposed flag, which shuts out further keys until reset clears it.
 */
#include "ui/yesnodlg.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/labellistitem.h"
#include "ui/listelement.h"
#include "resources/screenkeys.h"
#include "ui/winbgelement.h"

#include <algorithm>

namespace Velkor::UI {

namespace {
constexpr int MIN_WIDTH = 10;
constexpr int HEIGHT = 6;
constexpr float WINDOW_TOP = 3.25f;
constexpr float WINDOW_DEPTH = 0.999f;
constexpr float ROW_HEIGHT = 1.0f;
// Positions in the list, which have to match the order of the add calls in the constructor.
constexpr size_t YES = 0;
constexpr size_t NO = 1;

// Half a cell per byte of the question and a cell of margin on each side.
int WidthFor(const std::string& question) {
  // 30 bytes give 30 * 0.5 + 2 = 17 cells; 21 bytes give 12.5, cut to 12. Up to 17 bytes the
  // minimum of 10 holds.
  return std::max(MIN_WIDTH, static_cast<int>(static_cast<double>(question.size()) * 0.5 + 2.0));
}
} // namespace

struct YesNoDlgImpl {
  GameContext* context;
  // Must stay declared before window: members are initialised in declaration order, and the
  // window's left edge is computed from the width. A width of 10 gives -4.5.
  int width;
  std::string question;
  WinBgElement window;
  ListElement list;
  LabelListItem yes;
  LabelListItem no;
  Text questionText;
  std::function<void(bool)> handler;
  bool disposed = false;

  YesNoDlgImpl(GameContext* context_, const std::string& question_)
      : context(context_), width(WidthFor(question_)), question(question_),
        window(context_, static_cast<float>(-width) * 0.5f + 0.5f, WINDOW_TOP, WINDOW_DEPTH, width, HEIGHT, BORDER),
        list(0.0f, 0.0f),
        yes(context_, context_->i18n->t("ui_dialog.yes_no.yes"), ROW_HEIGHT),
        no(context_, context_->i18n->t("ui_dialog.yes_no.no"), ROW_HEIGHT),
        questionText(context_, Keys::Glyph::DEFAULT_FONT) {
    list.add(&yes);
    list.add(&no);
    // The callbacks capture this, so the struct must keep its address; the dialog holds it through
    // a pointer.
    yes.onSelect([this] { answer(true); });
    no.onSelect([this] { answer(false); });
    questionText.write(question, 0.0f, 2.0f, 1.0f);
    questionText.align(Text::ALIGN_CENTER | Text::ALIGN_BLOCK_CENTER_X);
    reset();
  }

  void answer(bool value) {
    // Without a handler the answer still disposes of the dialog. The flag is set after the handler
    // returns, so it also overrides a reset made inside the handler.
    if (handler) handler(value);
    disposed = true;
  }

  void reset() {
    disposed = false;
    list.index(NO);
  }
};

YesNoDlg::YesNoDlg(GameContext* context, const std::string& question)
    : impl_(std::make_unique<YesNoDlgImpl>(context, question)) {}

YesNoDlg::~YesNoDlg() = default;

void YesNoDlg::update(double dt) {
  // The window is drawn first, so that the rows and the question come on top of its background.
  impl_->window.update(dt);
  impl_->list.update(dt);
  impl_->questionText.update(dt);
}

// An answered dialog waits for its host to remove it; a second ok in the same frame
// must not answer again.
void YesNoDlg::actionKeyPressed(GuiAction action) {
  if (impl_->disposed) return;
  if (action == GuiAction::Cancel)
    impl_->answer(false);
  else
    impl_->list.actionKeyPressed(action);
}

void YesNoDlg::actionKeyReleased(GuiAction action) {
  if (!impl_->disposed) impl_->list.actionKeyReleased(action);
}

bool YesNoDlg::isBlocking() const { return true; }
bool YesNoDlg::isDisposed() const { return impl_->disposed; }
int YesNoDlg::type() const { return 0; }

void YesNoDlg::onSelect(const std::function<void(bool)>& handler) { impl_->handler = handler; }

void YesNoDlg::resetUI() { impl_->reset(); }

} // namespace Velkor::UI
