// The add picture dialog: the player picks a bitmap file and names it; the picture is
// checked, copied into the game folder as "pic" + slot + ".bmp" and entered in the library.
#include "dialogs/adjigdlg.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "dialogs/helpform.h"
#include "dialogs/inputdialog.h"
#include "dialogs/piclibrary.h"
#include "model/catalogue.h"
#include "platform/regularfile.h"
#include "store/encriptor.h"
#include "store/session.h"
#include "store/sessioncore.h"
#include "store/strutils.h"
#include "ui/buttonrow.h"
#include "ui/ctls.h"
#include "ui/msgdlg.h"
#include "ui/placement.h"
#include "ui/uitext.h"

namespace {

// Where the fields sit as designed; the labels are placed against this left edge before
// the fields move to the right-hand side of the final width.
constexpr int FieldDesignLeft = 160;
constexpr int FieldTop = 4;
constexpr int Edit1DesignWidth = 198;
constexpr int Edit2Width = 225;
constexpr int IconSide = 32;

const char* const BadBitmapText = QT_TRANSLATE_NOOP(
    "Torvane",
    "Picture must be a Windows 256-colors bitmap file.~Having resolution 352×264 or 352×352 or 440×352.");

// Preview pane of the file dialog: a thumbnail of the picture under the cursor and
// what its header says, so the player sees at once whether it will be taken.
class TPicPreview : public QWidget {
 public:
  static constexpr int ThumbWidth = 220;
  static constexpr int ThumbHeight = 176;
  // Decoding a thumbnail of anything bigger would only make browsing sluggish.
  static constexpr int LargestThumbSide = 4096;

  explicit TPicPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("PicPreview");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 0, 0);
    FImage = new QLabel(this);
    FImage->setObjectName("PreviewImage");
    FImage->setFixedSize(ThumbWidth, ThumbHeight);
    FImage->setAlignment(Qt::AlignCenter);
    FImage->setFrameShape(QFrame::StyledPanel);
    FInfo = new QLabel(this);
    FInfo->setObjectName("PreviewInfo");
    FInfo->setFixedWidth(ThumbWidth);
    FInfo->setWordWrap(true);
    FInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the three lines from the start, so the pane does not jump while browsing.
    FInfo->setMinimumHeight(4 * FInfo->fontMetrics().lineSpacing());
    column->addWidget(FImage);
    column->addWidget(FInfo);
    column->addStretch(1);
  }

  void ShowFile(const QString& path) {
    FImage->clear();
    FInfo->clear();
    TFileRead read = ReadRegularFile(path, PictureFileLimit);
    if (read.Refusal == TFileRefusal::Missing || read.Refusal == TFileRefusal::NotRegular) return;
    if (read.Refusal == TFileRefusal::TooLarge) {
      FInfo->setText(Tr(QT_TRANSLATE_NOOP("Torvane", "Too large for a picture of the game.")));
      return;
    }
    if (!read.Read()) {
      FInfo->setText(Tr(QT_TRANSLATE_NOOP("Torvane", "Cannot be opened.")));
      return;
    }
    QBuffer file(&read.Bytes);
    file.open(QIODevice::ReadOnly);
    const TBitmapHeader header = ReadBitmapHeader(file);
    if (!header.Valid) {
      FInfo->setText(Tr(QT_TRANSLATE_NOOP("Torvane", "Not a bitmap.")));
      return;
    }
    const int grid = header.BitsPerPixel == 8 ? GridOfPictureSize(header.Height, header.Width) : 0;
    QString info = Tr(QT_TRANSLATE_NOOP("Torvane", "%1 pixels wide, %2 high\n%3 bits per pixel"))
                       .arg(header.Width)
                       .arg(header.Height)
                       .arg(header.BitsPerPixel);
    info += QStringLiteral("\n") +
            (grid ? Tr(QT_TRANSLATE_NOOP("Torvane", "Fits a %1 game")).arg(Q(GridName(grid)))
                  : Tr(QT_TRANSLATE_NOOP("Torvane", "Not a size or depth the game takes")));
    FInfo->setText(info);

    if (header.Width > LargestThumbSide || header.Height > LargestThumbSide) return;
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (picture.isNull()) return;
    // Fit inside the frame, keeping the picture's proportions.
    const QSize box = FImage->contentsRect().size();
    const bool wide = qint64(picture.width()) * box.height() >= qint64(picture.height()) * box.width();
    FImage->setPixmap(
        QPixmap::fromImage(wide ? picture.scaledToWidth(box.width(), Qt::SmoothTransformation)
                                : picture.scaledToHeight(box.height(), Qt::SmoothTransformation)));
  }

 private:
  QLabel* FImage;
  QLabel* FInfo;
};

// Where the player keeps pictures (the desktop's Pictures folder), or home when the
// desktop names none or it is not there.
QString PictureStartFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

class TAddJigDlg : public TInputDialog {
 public:
  explicit TAddJigDlg(QWidget* owner) : TInputDialog("AddJigDlg", owner) { FormCreate(); }

  bool Added() const { return FAdded; }

 protected:
 private:
  void FormCreate();
  void FormShow() override;
  void FBClick();
  void BitBtn1Click();
  void BitBtn3Click() { ShowHelp(); }
  void CreatePicDlg();
  // Every refusal is an error message at the dialog's own message position.
  void Refuse(const QString& text) { ShowMessageDialog(MessageAnchor(this), TMsgKind::Error, text); }
  // Writes the copy and the entry; false (after telling the player) when either fails.
  bool Register(const QImage& picture, int grid, int slot);

  TCustImg* FIcon = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QToolButton* FB = nullptr;
  QFileDialog* PicDlg = nullptr;
  TButtonRow FRow;
  bool FAdded = false;
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->resize(qMax(label->sizeHint().width(), TextWidth(parent, caption)), label->sizeHint().height());
  return label;
}

void TAddJigDlg::FormCreate() {
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Torvane", "Add picture")));

  FIcon = CreateDialogIcon(this, QStringLiteral("49"));
  FIcon->setObjectName("Image1");
  Label1 = MakeLabel(this, "Label1", FieldLabel(Tr(QT_TRANSLATE_NOOP("Torvane", "Picture file"))));
  Label2 = MakeLabel(this, "Label2", FieldLabel(Tr(QT_TRANSLATE_NOOP("Torvane", "Picture name"))));

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  const int editHeight = Edit1->sizeHint().height();
  Edit1->setGeometry(FieldDesignLeft, FieldTop, Edit1DesignWidth, editHeight);
  FB = new QToolButton(this);
  FB->setObjectName("FB");
  FB->setText(QStringLiteral("..."));
  FB->setToolTip(Tr(QT_TRANSLATE_NOOP("Torvane", "Browse for a bitmap")));
  FB->setGeometry(FieldDesignLeft + Edit1DesignWidth + 2, FieldTop, editHeight, editHeight);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  Edit2->setGeometry(FieldDesignLeft, FieldTop + editHeight + 4, Edit2Width, editHeight);
  // The labels name their fields for screen readers, and the browse button says what it does.
  Label1->setBuddy(Edit1);
  Label2->setBuddy(Edit2);
  FB->setAccessibleName(FB->toolTip());

  FRow = CreateButtonRow(this, 3, false);
  connect(FRow.BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(FRow.BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(FB, &QToolButton::clicked, this, [this] { FBClick(); });

  // Tab goes from the file to the name, then to "...": a name typed after one Tab lands in
  // its own field.
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, FB);
  setTabOrder(FB, FRow.BitBtn1);
  CreatePicDlg();
  Edit1->setFocus();
  WatchControlsForHelp();
}

void TAddJigDlg::CreatePicDlg() {
  // Qt's own dialog, not the desktop's, so that the preview pane can be added to it.
  // It never changes the working folder, which the library's file names depend on, and
  // it has no read-only box to hide.
  PicDlg = new QFileDialog(this, Tr(QT_TRANSLATE_NOOP("Torvane", "Open")), PictureStartFolder());
  PicDlg->setObjectName("PicDlg");
  PicDlg->setOption(QFileDialog::DontUseNativeDialog, true);
  PicDlg->setFileMode(QFileDialog::ExistingFile);
  PicDlg->setAcceptMode(QFileDialog::AcceptOpen);
  PicDlg->setNameFilter(Tr(QT_TRANSLATE_NOOP("Torvane", "Bitmaps (*.bmp)")));
  PicDlg->setSizeGripEnabled(true);
  PicDlg->resize(800, 480);  // wide enough for the file list beside the preview
  auto* preview = new TPicPreview(PicDlg);
  if (auto* grid = qobject_cast<QGridLayout*>(PicDlg->layout()))
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  connect(PicDlg, &QFileDialog::currentChanged, preview,
          [preview](const QString& path) { preview->ShowFile(path); });
}

void TAddJigDlg::FormShow() {
  FIcon->resize(IconSide, IconSide);
  FB->setGeometry(FB->x(), Edit1->y(), Edit1->height(), Edit1->height());
  Edit1->resize(Edit2->width() - FB->width() - 2, Edit1->height());
  Label1->move(Edit1->x() - TextWidth(this, Label1->text()) - 27,
               (Edit1->height() - Label1->height()) / 2 + 2);
  Edit2->move(Edit2->x(), Edit1->y() + Edit2->height() + 4);
  Label2->move(Edit2->x() - TextWidth(this, Label2->text()) - 27,
               Edit2->y() + (Edit2->height() - Label2->height()) / 2 - 2);
  const int clientHeight = Edit2->y() + Edit2->height() + FRow.Height + 8;
  const int clientWidth =
      std::max(TextWidth(this, Label2->text()) + Edit2->width() + IconSide + 24, FRow.Width());
  setFixedSize(clientWidth, clientHeight);
  Edit2->move(clientWidth - Edit2->width() - 2, Edit2->y());
  Edit1->move(Edit2->x(), Edit1->y());
  FB->move(Edit1->x() + Edit1->width() + 2, FB->y());
}

void TAddJigDlg::FBClick() {
  if (PicDlg->exec() != QDialog::Accepted) return;
  const QStringList chosen = PicDlg->selectedFiles();
  if (!chosen.isEmpty()) Edit1->setText(chosen.first());
}

void TAddJigDlg::BitBtn1Click() {
  const QString path = Edit1->text();
  if (Trim(S(path)).empty()) return Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "Enter a file name.")));
  if (!QFileInfo(path).isFile()) return Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "File does not exist.")));
  const std::string typed = S(Edit2->text());
  if (Trim(typed).empty()) return Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "Enter a picture name.")));
  // The entry keeps its fields apart with "~" and the data file its entries with line
  // breaks: a name holding either would break the library.
  const bool unfit = std::any_of(typed.begin(), typed.end(),
                                 [](char c) { return c == '~' || static_cast<unsigned char>(c) < 0x20; });
  if (unfit)
    return Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "A picture name cannot contain a tilde or a line break.")));

  const TBitmapCheck bitmap = CheckPictureFile(path);
  if (bitmap.Verdict == TBitmapVerdict::Unreadable) {
    // The message box breaks lines at "~", so a name holding one shows a look-alike.
    QString shown = QFileInfo(path).fileName();
    shown.replace(QLatin1Char('~'), QChar(0x223C));
    return Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "This file is not a readable bitmap:~%1")).arg(shown));
  }
  if (bitmap.Verdict == TBitmapVerdict::WrongKind) return Refuse(Tr(BadBitmapText));

  const TSlotScan scan = ScanPictureLibrary(typed);
  if (scan.NameTaken)
    return Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "Picture with such name already exists.")));
  if (scan.FreeSlot == 0)
    return Refuse(
        Tr(QT_TRANSLATE_NOOP("Torvane", "The picture library is full: it already holds %1 pictures."))
            .arg(PictureSlots));

  Edit2->setText(Q(NormalizeTitle(typed)));
  if (!Register(bitmap.Image, bitmap.Grid, scan.FreeSlot)) return;
  FAdded = true;
  accept();
}

bool TAddJigDlg::Register(const QImage& picture, int grid, int slot) {
  const std::string file = PictureFileName(slot);
  // A link in the game folder points at an installed file, which the new picture must not
  // overwrite: it takes the link's place instead.
  if (QFileInfo(Q(file)).isSymLink()) QFile::remove(Q(file));
  QString why;
  if (!SavePictureBitmap(picture, Q(file), &why)) {
    Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "The picture could not be saved as %1:~%2")).arg(Q(file), why));
    return false;
  }
  const std::string key = PictureKey(slot);
  Session().Store->WriteString(key, S(Edit2->text()) + "~" + std::to_string(grid) + "~" + file);
  try {
    Session().Store->Flush(true);
  } catch (const std::exception& error) {
    // Not saved means not added: take the entry and the copy back out again.
    Session().Store->DeleteKey(key);
    QFile::remove(Q(file));
    Refuse(Tr(QT_TRANSLATE_NOOP("Torvane", "The picture library could not be saved:~%1"))
               .arg(QString::fromUtf8(error.what())));
    return false;
  }
  return true;
}

}  // namespace

bool ExecuteAddJigDlg(QPoint pos) {
  // Owned by the window in front, so the window manager keeps the dialog above it.
  TAddJigDlg dialog(QApplication::activeWindow());
  PlaceFrameAt(&dialog, pos);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  return confirmed && dialog.Added();
}
