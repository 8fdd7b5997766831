// The select game dialog of picture games: a picture of the library, a difficulty and the
// grid lines. It writes nothing; OK hands the choice back for the next game to apply.
#include "dialogs/jigsdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "dialogs/helpform.h"
#include "dialogs/inputdialog.h"
#include "dialogs/piclibrary.h"
#include "platform/regularfile.h"
#include "store/configuration.h"
#include "store/session.h"
#include "store/strutils.h"
#include "ui/boardview.h"
#include "ui/buttonrow.h"
#include "ui/ctls.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// Where the boxes sit as designed; the labels are placed against this left edge before
// the boxes move to the right-hand side of the final width.
constexpr int BoxDesignLeft = 160;
constexpr int BoxTop = 4;
constexpr int BoxWidth = 225;
constexpr int IconSide = 32;

// Name i is difficulty level i + 1, as the data file stores it.
const char* const DifficultyItems[] = {
    QT_TRANSLATE_NOOP("Torvane", "Normal"), QT_TRANSLATE_NOOP("Torvane", "Hard"),
    QT_TRANSLATE_NOOP("Torvane", "Medium"), QT_TRANSLATE_NOOP("Torvane", "Very hard"),
    QT_TRANSLATE_NOOP("Torvane", "Crazy")};
constexpr int DifficultyLevels = 5;
// The levels as the list offers them, easiest first (Medium's Zigzag is easier than Hard's
// Checkers); each item carries its level.
constexpr int DifficultyOrder[DifficultyLevels] = {1, 3, 2, 4, 5};
// The pictures' thumbnails in the list: a 4x6 picture's shape, every picture fitted in.
constexpr QSize ThumbnailSize(32, 24);

class TJigsDlg : public TInputDialog {
 public:
  explicit TJigsDlg(QWidget* owner) : TInputDialog("JigsDlg", owner) { FormCreate(); }
  // The picture, difficulty and grid lines chosen with OK.
  const TPendingPicture& Choice() const { return FChoice; }

 protected:
 private:
  void FormCreate();
  void FillLists();
  void Preselect();
  void FormShow() override;
  void BitBtn1Click();
  void BitBtn3Click() { ShowHelp(); }

  TCustImg* FIcon = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* GameBox = nullptr;
  QComboBox* DifBox = nullptr;
  QCheckBox* GridCheck = nullptr;
  TButtonRow FRow;
  // One per GameBox item, in list order.
  std::vector<TLibraryPicture> PicIndex;
  TPendingPicture FChoice;
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->resize(qMax(label->sizeHint().width(), TextWidth(parent, caption)), label->sizeHint().height());
  return label;
}

// A small picture of a library entry, scaled into the thumbnail's box; a picture that cannot
// be read gets none.
QIcon Thumbnail(const TLibraryPicture& picture) {
  const QImage image = ReadImageFile(Q(picture.File), PictureFileLimit);
  if (image.isNull()) return {};
  QPixmap thumbnail(ThumbnailSize);
  thumbnail.fill(Qt::transparent);
  QPainter painter(&thumbnail);
  const QImage scaled = image.scaled(ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  painter.drawImage((ThumbnailSize.width() - scaled.width()) / 2,
                    (ThumbnailSize.height() - scaled.height()) / 2, scaled);
  return QIcon(thumbnail);
}

QComboBox* MakeBox(QWidget* parent, const char* name, int top) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(false);
  box->setGeometry(BoxDesignLeft, top, BoxWidth, box->sizeHint().height());
  return box;
}

void TJigsDlg::FormCreate() {
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Torvane", "Select game")));

  FIcon = CreateDialogIcon(this, QStringLiteral("48"));
  FIcon->setObjectName("Image1");
  Label1 = MakeLabel(this, "Label1", FieldLabel(Tr(QT_TRANSLATE_NOOP("Torvane", "Picture name"))));
  Label2 = MakeLabel(this, "Label2", FieldLabel(Tr(QT_TRANSLATE_NOOP("Torvane", "Game difficulty"))));
  GameBox = MakeBox(this, "GameBox", BoxTop);
  DifBox = MakeBox(this, "DifBox", GameBox->y() + GameBox->height() + 4);
  // The labels name their lists for screen readers.
  Label1->setBuddy(GameBox);
  Label2->setBuddy(DifBox);
  GridCheck = new QCheckBox(Tr(QT_TRANSLATE_NOOP("Torvane", "Show grid")), this);
  GridCheck->setObjectName("GridCheck");
  GridCheck->setGeometry(BoxDesignLeft, DifBox->y() + DifBox->height() + 6, GridCheck->sizeHint().width(),
                         GridCheck->sizeHint().height());

  FRow = CreateButtonRow(this, 3, false);
  connect(FRow.BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(FRow.BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

  FillLists();
  Preselect();
  GameBox->setFocus();
  WatchControlsForHelp();
}

void TJigsDlg::FillLists() {
  // Read afresh every time, so a picture added a moment ago is offered.
  PicIndex = ListPictureLibrary();
  GameBox->setIconSize(ThumbnailSize);
  for (const TLibraryPicture& picture : PicIndex) GameBox->addItem(Thumbnail(picture), Q(picture.Display()));
  for (int level : DifficultyOrder) DifBox->addItem(Tr(DifficultyItems[level - 1]), level);
  // Nothing to choose from: OK would only start a game without a picture.
  FRow.BitBtn1->setEnabled(!PicIndex.empty());
}

void TJigsDlg::Preselect() {
  int picture = -1;
  for (int i = 0; i < GameBox->count(); ++i) {
    if (SameTextNoCase(S(GameBox->itemText(i)), Session().Config.JigName)) {
      picture = i;
      break;
    }
  }
  int difficulty = 0;
  if (picture >= 0) {
    difficulty = std::max(0, DifBox->findData(Session().CurrentDifficulty));
  } else if (GameBox->count() > 0) {
    picture = 0;
  }
  GameBox->setCurrentIndex(picture);
  DifBox->setCurrentIndex(difficulty);
  GridCheck->setChecked(Session().Config.JigGrid);
}

void TJigsDlg::FormShow() {
  FIcon->resize(IconSide, IconSide);
  Label1->move(GameBox->x() - TextWidth(this, Label1->text()) - 18,
               (GameBox->height() - Label1->height()) / 2 + 2);
  DifBox->move(DifBox->x(), GameBox->y() + GameBox->height() + 4);
  Label2->move(DifBox->x() - TextWidth(this, Label2->text()) - 18,
               DifBox->y() + (DifBox->height() - Label2->height()) / 2 - 2);
  GridCheck->move(GridCheck->x(), DifBox->y() + DifBox->height() + 6);
  const int clientHeight = GridCheck->y() + GridCheck->height() + FRow.Height + 8;
  const int clientWidth =
      std::max(TextWidth(this, Label2->text()) + DifBox->width() + IconSide + 24, FRow.Width());
  setFixedSize(clientWidth, clientHeight);
  const int boxLeft = clientWidth - GameBox->width() - 2;
  GameBox->move(boxLeft, GameBox->y());
  DifBox->move(boxLeft, DifBox->y());
  GridCheck->move(boxLeft, GridCheck->y());
}

void TJigsDlg::BitBtn1Click() {
  const int chosen = GameBox->currentIndex();
  if (chosen < 0 || chosen >= static_cast<int>(PicIndex.size())) return;
  const TLibraryPicture& picture = PicIndex[static_cast<size_t>(chosen)];
  FChoice.PicFile = picture.File;
  FChoice.ShowGrid = GridCheck->isChecked();
  FChoice.Difficulty = DifBox->currentData().toInt() - 1;
  FChoice.Grid = picture.Grid;
  FChoice.PicName = picture.Display();
  FChoice.Pending = true;
  accept();
}

}  // namespace

std::optional<TPendingPicture> ExecuteJigsDlg(QPoint pos) {
  // Owned by the window in front, so the window manager keeps the dialog above it.
  TJigsDlg dialog(QApplication::activeWindow());
  PlaceFrameAt(&dialog, pos);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

const char* DifficultyName(int level) {
  return level >= 1 && level <= DifficultyLevels ? DifficultyItems[level - 1] : "";
}
