// The options dialog: animation speed, window position, sound, music, whether the
// last game comes back at start-up, whether an unfinished game is kept, the language and
// how far new games are shuffled.
#include "dialogs/optform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "dialogs/helpform.h"
#include "dialogs/inputdialog.h"
#include "game/resume.h"
#include "game/shufflelevel.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/language.h"
#include "store/session.h"
#include "store/strutils.h"
#include "ui/buttonrow.h"
#include "ui/language.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// Three placements are all the game knows; a few more items still show, a text of
// thousands of them does not make a dialog.
constexpr std::size_t kMaxWinPosItems = 12;

}  // namespace

// The constructor builds and lays out the controls, FormShow loads the stored settings into them
// when the dialog is first shown, and BitBtn1Click copies them back to the store. BitBtn1Click is
// the form's only writer, so closing the dialog without it leaves the settings as they were.
class TOptForm : public TInputDialog {
 public:
  // FormCreate sets the control pointers, which have no initial value of their own, so nothing in
  // the form may use them before it has run.
  TOptForm() : TInputDialog("OptForm") { FormCreate(); }

  QSlider* StepMove;
  QSlider* DelayMove;
  QGroupBox* WinPos;
  // The position in this vector is the number stored under WINPOS, so the order of the captions
  // must not change. The buttons themselves belong to the WinPos group box.
  std::vector<QRadioButton*> WinPosItems;
  QCheckBox* RestLast;
  QCheckBox* Resume;
  QCheckBox* Snd;
  QCheckBox* Mus;
  // Each item shows the language's name and carries its identifier as data; loading and saving go
  // by the data, not by the row.
  QComboBox* Language;
  // Each item carries its TShuffleLevel as an int, so the rows can be reordered without changing
  // what is stored.
  QComboBox* Shuffle;
  TButtonRow Row;

  // The index of the chosen radio item, -1 for none.
  int WinPosIndex() const {
    // Radio buttons with the same parent exclude each other, so the first checked one found is the
    // only one.
    for (size_t i = 0; i < WinPosItems.size(); ++i)
      if (WinPosItems[i]->isChecked()) return static_cast<int>(i);
    return -1;
  }

  // Runs after FormCreate, through TInputDialog::setVisible. It only changes values: the size was
  // fixed in the constructor and does not depend on them.
  void FormShow() override {
    // QSlider bounds a value to the range MakeSlider gave it, and OK writes the bounded value
    // back.
    StepMove->setValue(ReadSetting("DELTAMOVE", TDamagedNumber::ReadAsMissing));
    DelayMove->setValue(ReadSetting("SMOOTH", TDamagedNumber::ReadAsMissing));
    const int pos = ReadSetting("WINPOS", TDamagedNumber::ReadAsMissing);
    for (auto* item : WinPosItems) item->setChecked(false);
    // A number past the end picks the last item: with three items, 7 becomes min(7, 2) = 2. A
    // negative number leaves no item checked, and WinPosIndex then returns -1.
    if (pos >= 0 && !WinPosItems.empty())
      WinPosItems[static_cast<size_t>(std::min<int>(pos, static_cast<int>(WinPosItems.size()) - 1))]
          ->setChecked(true);
    RestLast->setChecked(Session().Store->ReadFlag("LASTGAME"));
    Resume->setChecked(ResumeEnabled(*Session().Store));
    Snd->setChecked(Session().Store->ReadFlag("SOUNDS"));
    Mus->setChecked(Session().Store->ReadFlag("MUSICS"));
    // findData gives -1 for a language that is not in the list, and max turns that into row 0. OK
    // would then see a language other than the stored one and switch to it.
    Language->setCurrentIndex(std::max(0, Language->findData(Q(StoredLanguage(*Session().Store)))));
    Shuffle->setCurrentIndex(
        std::max(0, Shuffle->findData(static_cast<int>(ReadShuffleLevel(*Session().Store)))));
    Row.BitBtn1->setFocus();
    // The later setFocus wins, so the keyboard starts on the step slider and not on the button.
    StepMove->setFocus();
  }

 protected:
 private:
  // Creates the controls first and places them by hand afterwards, because the column widths and
  // heights come from the finished captions and size hints. Qt's default tab order follows
  // creation, so moving a constructor call also moves that control in the keyboard order.
  void FormCreate() {
    setWindowTitle(Txt("OPTIONSCAPTION"));
    // Holds everything but the button row. It is placed at 0,0, so its coordinates are also the
    // dialog's.
    auto* mp = new QWidget(this);
    mp->setObjectName(QStringLiteral("MP"));

    auto* speed = new QGroupBox(QStringLiteral(" %1 ").arg(Txt("SPEEDGRPN")), mp);
    speed->setObjectName(QStringLiteral("SpeedGroup"));
    auto* stepL = new QLabel(FieldLabel(Txt("STEPTTL")), speed);
    stepL->setObjectName(QStringLiteral("StepL"));
    stepL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StepMove = MakeSlider(speed, "StepMove", "DELTAMOVE", 1);
    auto* delayL = new QLabel(FieldLabel(Txt("DELAYTTL")), speed);
    delayL->setObjectName(QStringLiteral("DelayL"));
    delayL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DelayMove = MakeSlider(speed, "DelayMove", "SMOOTH", 3);

    auto* misc =
        new QGroupBox(QStringLiteral(" %1 ").arg(Tr(QT_TRANSLATE_NOOP("Torvane", "Miscellaneous"))), mp);
    misc->setObjectName(QStringLiteral("MiscGroup"));
    Snd = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Torvane", "Sound effects")), misc);
    Snd->setObjectName(QStringLiteral("Snd"));
    Mus = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Torvane", "Music effects")), misc);
    Mus->setObjectName(QStringLiteral("Mus"));
    RestLast = new QCheckBox(Txt("RSTLSTGRPN"), misc);
    RestLast->setObjectName(QStringLiteral("RestLast"));
    Resume =
        new QCheckBox(TxtOr("RESUMEGRPN", QT_TRANSLATE_NOOP("Torvane", "Keep an unfinished game")), misc);
    Resume->setObjectName(QStringLiteral("Resume"));

    WinPos = new QGroupBox(QStringLiteral(" %1 ").arg(Txt("WINPOSGRPN")), mp);
    WinPos->setObjectName(QStringLiteral("WinPos"));
    auto* radios = new QVBoxLayout(WinPos);
    for (const std::string& caption : SplitWords(Session().Config.Text("WINPOSITMS"), ',', kMaxWinPosItems)) {
      auto* item = new QRadioButton(Q(caption), WinPos);
      // The name uses the count before push_back, so the first item is WinPos0 and the number
      // matches its index.
      item->setObjectName(QStringLiteral("WinPos%1").arg(WinPosItems.size()));
      radios->addWidget(item);
      WinPosItems.push_back(item);
    }
    // The group is usually given more height than its items need; the stretch takes up the rest
    // below them.
    radios->addStretch();

    auto* languageL = new QLabel(FieldLabel(Tr(QT_TRANSLATE_NOOP("Torvane", "Language"))), mp);
    languageL->setObjectName(QStringLiteral("LanguageL"));
    Language = new QComboBox(mp);
    Language->setObjectName(QStringLiteral("Language"));
    // A string_view need not end in a zero byte, so the data is built from pointer and length.
    for (std::string_view language : Languages())
      Language->addItem(LanguageName(language), QString::fromUtf8(language.data(), language.size()));
    languageL->setBuddy(Language);
    auto* shuffleL = new QLabel(FieldLabel(TxtOr("SHUFFLETTL", QT_TRANSLATE_NOOP("Torvane", "Shuffle"))), mp);
    shuffleL->setObjectName(QStringLiteral("ShuffleL"));
    Shuffle = new QComboBox(mp);
    Shuffle->setObjectName(QStringLiteral("Shuffle"));
    // Gentlest first, as the Game menu lists them.
    Shuffle->addItem(TxtOr("SHUFGENTLETXT", QT_TRANSLATE_NOOP("Torvane", "Gentle")),
                     static_cast<int>(TShuffleLevel::Gentle));
    Shuffle->addItem(TxtOr("SHUFMEDIUMTXT", QT_TRANSLATE_NOOP("Torvane", "Medium")),
                     static_cast<int>(TShuffleLevel::Medium));
    Shuffle->addItem(TxtOr("SHUFFULLTXT", QT_TRANSLATE_NOOP("Torvane", "Full")),
                     static_cast<int>(TShuffleLevel::Full));
    shuffleL->setBuddy(Shuffle);
    // Screen readers name each control by its own label, not by its group's title.
    StepMove->setAccessibleName(LabelName(stepL->text()));
    DelayMove->setAccessibleName(LabelName(delayL->text()));

    // Speed group top left, miscellaneous below it, window position on the right.
    const int labelWidth = std::max(TextWidth(this, stepL->text()), TextWidth(this, delayL->text())) + 4;
    const int rowHeight = 34;
    stepL->setGeometry(10, 24, labelWidth, rowHeight);
    // The slider starts 6 pixels after its label, which ends at 10 + labelWidth. The 170 used here
    // returns in leftWidth and must change with it.
    PlaceSlider(StepMove, QRect(16 + labelWidth, 24, 170, rowHeight),
                {TxtOr("STEPLOWTTL", QT_TRANSLATE_NOOP("Torvane", "smooth")),
                 TxtOr("STEPHIGHTTL", QT_TRANSLATE_NOOP("Torvane", "quick"))});
    delayL->setGeometry(10, 24 + rowHeight, labelWidth, rowHeight);
    PlaceSlider(DelayMove, QRect(16 + labelWidth, 24 + rowHeight, 170, rowHeight),
                {TxtOr("DELAYLOWTTL", QT_TRANSLATE_NOOP("Torvane", "fast")),
                 TxtOr("DELAYHIGHTTL", QT_TRANSLATE_NOOP("Torvane", "slow"))});
    // With a labelWidth of 80 this is 16 + 80 + 170 + 10 = 276, leaving 10 pixels to the right of
    // the sliders.
    const int leftWidth = 16 + labelWidth + 170 + 10;
    speed->setGeometry(8, 8, leftWidth, 24 + 2 * rowHeight + 8);
    // Measured on Snd and used for all four check boxes; the height of misc counts the same four
    // rows.
    const int checkHeight = Snd->sizeHint().height() + 4;
    Snd->setGeometry(12, 22, leftWidth - 20, checkHeight);
    Mus->setGeometry(12, 22 + checkHeight, leftWidth - 20, checkHeight);
    RestLast->setGeometry(12, 22 + 2 * checkHeight, leftWidth - 20, checkHeight);
    Resume->setGeometry(12, 22 + 3 * checkHeight, leftWidth - 20, checkHeight);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height. The
    // speed group covers 8 to 107, so this one starts at 115, leaving 7 free rows between them.
    misc->setGeometry(8, speed->geometry().bottom() + 8, leftWidth, 22 + 4 * checkHeight + 8);
    int radioWidth = std::max({TextWidth(this, WinPos->title()) + 24, Language->sizeHint().width(),
                               TextWidth(this, languageL->text()) + 4, Shuffle->sizeHint().width(),
                               TextWidth(this, shuffleL->text()) + 4});
    for (auto* item : WinPosItems) radioWidth = std::max(radioWidth, item->sizeHint().width() + 24);
    // The language and the shuffle sit under the window positions, in the room the left
    // column leaves them; only a list of positions too long for that room makes the dialog taller.
    const int labelHeight = languageL->sizeHint().height();
    const int comboHeight = Language->sizeHint().height();
    // Two label and list pairs, each with a gap of 4 above the label and 2 between label and list.
    // With a label of 16 and a list of 24 that is 2 * 46 = 92.
    const int languageHeight = 2 * (4 + labelHeight + 2 + comboHeight);
    const int mpHeight =
        std::max(misc->geometry().bottom() + 8, 8 + WinPos->sizeHint().height() + languageHeight + 8);
    // What remains after the margins of 8 above and below and the two pairs. With mpHeight 248 and
    // languageHeight 92 the group is 140 high and ends at 148; the pairs then end at 240, 8 short
    // of the bottom.
    WinPos->setGeometry(leftWidth + 16, 8, radioWidth, mpHeight - 16 - languageHeight);
    // Because bottom() is one less than the edge, + 5 gives the gap of 4 and + 3 the gap of 2
    // counted in languageHeight. Change these offsets and that sum together.
    languageL->setGeometry(leftWidth + 16, WinPos->geometry().bottom() + 5, radioWidth, labelHeight);
    Language->setGeometry(leftWidth + 16, languageL->geometry().bottom() + 3, radioWidth, comboHeight);
    shuffleL->setGeometry(leftWidth + 16, Language->geometry().bottom() + 5, radioWidth, labelHeight);
    Shuffle->setGeometry(leftWidth + 16, shuffleL->geometry().bottom() + 3, radioWidth, comboHeight);
    const int width = leftWidth + 16 + radioWidth + 8;
    mp->setGeometry(0, 0, width, mpHeight);

    Row = CreateButtonRow(this, 3);
    // A direct connection runs the handler inside the click, so the settings are written before
    // exec() can return to ExecuteOptForm.
    connect(
        Row.BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); }, Qt::DirectConnection);
    connect(Row.BitBtn3, &QPushButton::clicked, this, [] { ShowHelp(); });
    // Needs the row's measures, so it follows CreateButtonRow; the wider of the page and the
    // buttons sets the width.
    setFixedSize(std::max(width, Row.Width()), mpHeight + Row.Height);
    WatchControlsForHelp();
  }

  // A track bar over the range the game keeps the setting `key` in.
  static QSlider* MakeSlider(QWidget* parent, const char* name, std::string_view key, int tick) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    // The result is dereferenced at once, so `key` must be a setting that has a range.
    const TSettingRange& range = *SettingRange(key);
    slider->setRange(range.Low, range.High);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tick);
    // The page step equals the tick interval, so Page Up and Page Down move by one tick mark: 1
    // for StepMove, 3 for DelayMove.
    slider->setPageStep(tick);
    return slider;
  }

  // Puts a slider in its row with small words under its two ends that say what the low
  // and the high values do; the words take the lower part of the row.
  static void PlaceSlider(QSlider* slider, const QRect& row, const std::array<QString, 2>& ends) {
    QFont small = slider->font();
    // pointSizeF() is -1 for a font sized in pixels; such a font keeps its size. A 10 point font
    // becomes 8.
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * 0.8);
    const int textHeight = QFontMetrics(small).height();
    // In a row 34 high with text 12 high, the slider gets the upper 22 pixels and the words the 12
    // below. `row` is in the coordinates of the slider's parent, which also becomes the parent of
    // the labels.
    slider->setGeometry(row.adjusted(0, 0, 0, -textHeight));
    const int half = row.width() / 2;
    slider->setAccessibleDescription(ends[0] + QStringLiteral(" - ") + ends[1]);
    for (int end = 0; end < 2; ++end) {
      auto* label = new QLabel(ends[end], slider->parentWidget());
      label->setObjectName(slider->objectName() +
                           (end == 0 ? QStringLiteral("Low") : QStringLiteral("High")));
      label->setFont(small);
      label->setAlignment((end == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
      // For an odd width the halves share one pixel: with 171, half is 85, both labels are 86 wide
      // and the right one still ends at the row's edge.
      label->setGeometry(row.left() + end * half, row.bottom() + 1 - textHeight, row.width() - half,
                         textHeight);
    }
  }

  // Copies the controls to the store, flushes it, and only then deals with the language.
  void BitBtn1Click() {
    Session().Store->WriteInteger("DELTAMOVE", StepMove->value());
    Session().Store->WriteInteger("SMOOTH", DelayMove->value());
    // Stores -1 when no position is checked, which FormShow reads back as no choice.
    Session().Store->WriteInteger("WINPOS", WinPosIndex());
    Session().Store->WriteFlag("LASTGAME", RestLast->isChecked());
    SetResumeEnabled(*Session().Store, Resume->isChecked());
    Session().Store->WriteFlag("SOUNDS", Snd->isChecked());
    Session().Store->WriteFlag("MUSICS", Mus->isChecked());
    // Written only when changed: a data file from before the levels stays as it was.
    if (const auto level = static_cast<TShuffleLevel>(Shuffle->currentData().toInt());
        level != ReadShuffleLevel(*Session().Store))
      WriteShuffleLevel(*Session().Store, level);
    Session().Store->Flush(false);
    const std::string language = S(Language->currentData().toString());
    // Compared with the stored language first, so pressing OK without choosing another one does
    // not start a switch.
    if (language != StoredLanguage(*Session().Store)) SwitchLanguage(language);
  }
};

// The constructor has already fixed the form's size when PlaceFrameAt gets it; the settings are
// loaded later, when exec() shows the dialog.
bool ExecuteOptForm(QPoint pos) {
  TOptForm form;
  PlaceFrameAt(&form, pos);
  return form.exec() == QDialog::Accepted;
}
