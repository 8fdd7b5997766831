// The add picture dialog driven as a player would: fields typed, OK pressed, messages
// answered; then the data file and the game folder are checked on disk.
#include <QBuffer>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include "common/freshsession.h"
#include "common/hostile.h"
#include "dialogs/adjigdlg.h"
#include "dialogs/piclibrary.h"
#include "jigs_fixture.h"
#include "platform/regularfile.h"
#include "store/session.h"
#include "ui/language.h"
#include "ui/uitext.h"

using namespace jigs;

namespace {

const QString BadBitmap =
    "Picture must be a Windows 256-colors bitmap file.~Having resolution 352×264 or 352×352 or 440×352.";
const QString NotReadable = "This file is not a readable bitmap:~";

struct TAttempt {
  bool Added = false;  // what ExecuteAddJigDlg returned
  TSeenMessage Message;
  bool StayedOpen = false;
  QString Edit1After, Edit2After;
  QPoint Anchor;  // the dialog's own message position
};

// Opens the dialog, types path and name, presses OK, answers a message if one comes,
// and cancels the dialog if it is still open.
TAttempt TryAdd(const QString& path, const QString& name) {
  TAttempt a;
  WhenModalNamed("AddJigDlg", [&](QWidget* dlg) {
    auto* edit1 = Child<QLineEdit>(dlg, "Edit1");
    auto* edit2 = Child<QLineEdit>(dlg, "Edit2");
    edit1->setText(path);
    edit2->setText(name);
    a.Anchor = MessageAnchor(dlg);
    a.Message = PressAndAnswer(Child<QPushButton>(dlg, "BitBtn1"));
    a.Edit1After = edit1->text();
    a.Edit2After = edit2->text();
    a.StayedOpen = dlg->isVisible();
    if (a.StayedOpen) static_cast<QDialog*>(dlg)->reject();
  });
  a.Added = ExecuteAddJigDlg(QPoint(60, 60));
  return a;
}

// Every "width, height" pair the pattern's two groups find in text, as "WxH".
QStringList SizesIn(const QString& text, const QString& pattern) {
  QStringList sizes;
  for (auto m = QRegularExpression(pattern).globalMatch(text); m.hasNext();) {
    const auto found = m.next();
    sizes << found.captured(1) + "x" + found.captured(2);
  }
  return sizes;
}

// The library a few tests start from: slots 1 to 4 in use.
const std::vector<std::string> FourPictures =
    Library({"Tiger~3~pic1.bmp", "Sea lion~2~pic2.bmp", "Harbour~1~pic3.bmp", "Lake~3~pic4.bmp"});

}  // namespace

class AddPictureTest : public QObject {
  Q_OBJECT
  TFreshSession FSession;

 private slots:
  void initTestCase() { SetUpConfiguration(); }

  // Each kind of file either joins the library with the grid its size gives, copied
  // as an 8-bit bitmap of the same size and pixels, or is refused with nothing written.
  void bitmapRules_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("grid");  // 0: refused
    QTest::addColumn<QString>("message");

    auto bmp = [](auto&& adjust) {
      TBmp p;
      adjust(p);
      return MakeBmp(p);
    };
    const QByteArray full = MakeBmp({});
    QTest::newRow("8-bit 264 high, 352 wide") << bmp([](TBmp& p) { p.Height = 264; }) << 1 << "";
    QTest::newRow("8-bit 352 x 352") << full << 2 << "";
    QTest::newRow("8-bit 352 high, 440 wide") << bmp([](TBmp& p) { p.Width = 440; }) << 3 << "";
    QTest::newRow("8-bit, 16-colour palette") << bmp([](TBmp& p) { p.Colours = 16; }) << 2 << "";
    QTest::newRow("RLE8") << bmp([](TBmp& p) { p.Width = 440, p.Rle = true; }) << 3 << "";
    QTest::newRow("top-down rows") << bmp([](TBmp& p) { p.Height = 264, p.TopDown = true; }) << 1 << "";
    QTest::newRow("BITMAPV5HEADER") << bmp([](TBmp& p) { p.InfoSize = 124; }) << 2 << "";

    QTest::newRow("24-bit 352 x 352") << bmp([](TBmp& p) { p.Bits = 24; }) << 0 << BadBitmap;
    QTest::newRow("4-bit 352 x 352") << bmp([](TBmp& p) { p.Bits = 4, p.Colours = 16; }) << 0 << BadBitmap;
    QTest::newRow("8-bit 353 high, 352 wide") << bmp([](TBmp& p) { p.Height = 353; }) << 0 << BadBitmap;
    QTest::newRow("8-bit 352 high, 264 wide") << bmp([](TBmp& p) { p.Width = 264; }) << 0 << BadBitmap;
    QByteArray huge = MakeBmp({});
    qToLittleEndian<qint32>(200000, huge.data() + 18);
    qToLittleEndian<qint32>(-200000, huge.data() + 22);
    QTest::newRow("header claiming 200000 x 200000") << huge << 0 << BadBitmap;
    // No library picture comes near the size limit: a larger file is not even read.
    QTest::newRow("8-bit 352 x 352 with a megabyte behind it")
        << full + QByteArray(PictureFileLimit, '\0') << 0 << BadBitmap;

    QTest::newRow("cut in the pixels") << full.left(full.size() / 2) << 0 << NotReadable;
    QTest::newRow("cut in the palette") << full.left(300) << 0 << NotReadable;
    QTest::newRow("cut in the header") << full.left(30) << 0 << NotReadable;
    const QByteArray rle = bmp([](TBmp& p) { p.Rle = true; });
    QTest::newRow("RLE8 cut short") << rle.left(rle.size() - 200) << 0 << NotReadable;
    QTest::newRow("text file") << QByteArray("a picture, honestly\n") << 0 << NotReadable;
    QTest::newRow("empty file") << QByteArray() << 0 << NotReadable;
    QImage png(352, 352, QImage::Format_Indexed8);
    png.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    png.fill(1);
    QByteArray pngBytes;
    QBuffer pngBuffer(&pngBytes);
    pngBuffer.open(QIODevice::WriteOnly);
    png.save(&pngBuffer, "PNG");
    QTest::newRow("PNG named .bmp") << pngBytes << 0 << NotReadable;
  }

  void bitmapRules() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, grid);
    QFETCH(QString, message);
    TGameFolder folder(Library({"Tiger~3~tiger.bmp"}));
    const QString source = folder.Path("chosen file.bmp");
    WriteBytes(source, bytes);
    const auto before = folder.Snapshot();

    const TAttempt a = TryAdd(source, "Sunset");

    if (grid == 0) {
      QVERIFY(!a.Added);
      QVERIFY(a.StayedOpen);
      QVERIFY(a.Message.Shown);
      if (message == NotReadable)
        QCOMPARE(a.Message.Text, NotReadable + "chosen file.bmp");
      else
        QCOMPARE(a.Message.Text, message);
      QVERIFY(folder.Snapshot() == before);
      QCOMPARE(Session().Store->ReadString("PIC2"), std::string());
      return;
    }
    QVERIFY2(!a.Message.Shown, qPrintable(a.Message.Text));
    QVERIFY(a.Added);
    const std::string entry = "Sunset~" + std::to_string(grid) + "~pic2.bmp";
    QCOMPARE(folder.OnDisk("PIC2"), entry);

    // The copy: a plain 8-bit bitmap, same size, every pixel the same palette index.
    const QString copy = folder.Path("pic2.bmp");
    const QByteArray written = ReadBytes(copy);
    QVERIFY(written.startsWith("BM"));
    QCOMPARE(qFromLittleEndian<quint16>(written.constData() + 28), quint16(8));
    const QImage original = QImage::fromData(bytes, "BMP");
    const QImage copied(copy);
    QCOMPARE(copied.size(), original.size());
    QCOMPARE(copied.format(), QImage::Format_Indexed8);
    const int colours = original.colorCount();
    bool same = true;
    for (int y = 0; y < copied.height(); ++y)
      for (int x = 0; x < copied.width(); ++x)
        same = same && copied.pixelIndex(x, y) == PatternIndex(x, y, colours) &&
               copied.pixel(x, y) == original.pixel(x, y);
    QVERIFY(same);
  }

  // The refusal of a wrong size lists the sizes the help lists, width by height in the
  // same order, so that a player comparing the two reads the same numbers.
  void wrongSizeNamesTheHelpsSizes() {
    QFile help(QStringLiteral(TORVANE_SOURCE_DIR "/data/torvane.rtf"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    // Bold "352\'d7264": the RTF escape of the times sign.
    const QStringList helpSizes =
        SizesIn(QString::fromLatin1(help.readAll()), QStringLiteral(R"(\\b (\d+)\\'d7(\d+)\})"));
    QCOMPARE(helpSizes.size(), 3);

    TGameFolder folder(Library({"Tiger~3~tiger.bmp"}));
    TBmp tall;
    tall.Width = 264;  // the 4x6 size turned on its side
    const QString source = folder.Path("tall.bmp");
    WriteBytes(source, MakeBmp(tall));
    const TAttempt a = TryAdd(source, "Tower");
    QVERIFY(a.Message.Shown);
    QCOMPARE(SizesIn(a.Message.Text, QString::fromUtf8("(\\d+)\\s*\u00d7\\s*(\\d+)")), helpSizes);
  }

  // In German and French the refusals are in that language too, and the wrong kind of
  // bitmap names the sizes as that language's help does, width by height.
  void refusalsSpeakTheGamesLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("unfitName");
    QTest::newRow("German") << "de"
                            << "torvane-de.rtf"
                            << "Ein Bildname darf keine Tilde und keinen Zeilenumbruch enthalten.";
    QTest::newRow("French") << "fr"
                            << "torvane-fr.rtf"
                            << QString::fromUtf8(
                                   "Un nom d’image ne peut contenir ni tilde ni saut de ligne.");
  }
  void refusalsSpeakTheGamesLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, help);
    QFETCH(QString, unfitName);
    QFile document(QStringLiteral(TORVANE_SOURCE_DIR "/data/") + help);
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QStringList helpSizes =
        SizesIn(QString::fromLatin1(document.readAll()), QStringLiteral(R"(\\b (\d+)\\'d7(\d+)\})"));
    QCOMPARE(helpSizes.size(), 3);

    TGameFolder folder(Library({"Tiger~3~tiger.bmp"}));
    WriteBytes(folder.Path("good.bmp"), MakeBmp({}));
    TBmp tall;
    tall.Width = 264;
    WriteBytes(folder.Path("tall.bmp"), MakeBmp(tall));
    InstallTranslator(language.toStdString());
    const TAttempt unfit = TryAdd(folder.Path("good.bmp"), "Sun~set");
    const TAttempt wrongKind = TryAdd(folder.Path("tall.bmp"), "Tower");
    InstallTranslator("en");
    QCOMPARE(unfit.Message.Text, unfitName);
    QVERIFY(wrongKind.Message.Text != BadBitmap);
    QCOMPARE(SizesIn(wrongKind.Message.Text, QString::fromUtf8("(\\d+)\\s*\u00d7\\s*(\\d+)")), helpSizes);
  }

  // The file dialog opens in the player's Pictures folder as the desktop names it, or at
  // home when there is none.
  void browseStartsWithThePictures_data() {
    QTest::addColumn<QString>("userDirs");     // the line of user-dirs.dirs, or none
    QTest::addColumn<QStringList>("folders");  // made under home
    QTest::addColumn<QString>("expected");     // under home
    QTest::newRow("named and there") << R"(XDG_PICTURES_DIR="$HOME/Bilder")"
                                     << QStringList{"Bilder", "Pictures"} << "Bilder";
    QTest::newRow("named, not there") << R"(XDG_PICTURES_DIR="$HOME/Bilder")" << QStringList{} << "";
    QTest::newRow("named home") << R"(XDG_PICTURES_DIR="$HOME/")" << QStringList{"Pictures"} << "";
    QTest::newRow("none, Pictures there") << "" << QStringList{"Pictures"} << "Pictures";
    QTest::newRow("none, nothing there") << "" << QStringList{} << "";
  }

  void browseStartsWithThePictures() {
    QFETCH(QString, userDirs);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QString home = QDir(root.path()).canonicalPath() + "/home";
    const QString config = root.path() + "/config";
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(config));
    for (const QString& f : folders) QVERIFY(QDir(home).mkpath(f));
    if (!userDirs.isEmpty()) WriteBytes(config + "/user-dirs.dirs", userDirs.toUtf8() + "\n");
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    TGameFolder folder(FourPictures);
    QString startDir;
    WhenModalNamed("AddJigDlg", [&](QWidget* dlg) {
      startDir = Child<QFileDialog>(dlg, "PicDlg")->directory().absolutePath();
      static_cast<QDialog*>(dlg)->reject();
    });
    ExecuteAddJigDlg(QPoint(60, 60));
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(startDir, expected.isEmpty() ? home : home + "/" + expected);
  }

  // What stands in a picture's place is looked at without waiting on it or reading it
  // for ever, and is no picture.
  void pictureFileNeverWaits_data() {
    QTest::addColumn<int>("kind");
    for (const hostile::TKind kind :
         {hostile::TKind::Fifo, hostile::TKind::DevZero, hostile::TKind::Folder, hostile::TKind::Dangling})
      QTest::newRow(hostile::KindName(kind)) << int(kind);
  }
  void pictureFileNeverWaits() {
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    QVERIFY(hostile::Make(path, static_cast<hostile::TKind>(kind)));
    const hostile::TWatchdog watchdog("checking a picture file");
    const TBitmapCheck check = CheckPictureFile(path);
    QCOMPARE(int(check.Verdict), int(TBitmapVerdict::Unreadable));
    QVERIFY(check.Image.isNull());
  }

  // The checks come in a fixed order; the first that fails is the one reported, at the
  // dialog's message position, and both fields stay as typed.
  void checkOrder_data() {
    QTest::addColumn<QString>("file");  // in the game folder; "" for an empty field
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("no file name") << "" << "Sunset" << "Enter a file name.";
    QTest::newRow("blank file name") << "   " << "" << "Enter a file name.";
    QTest::newRow("missing file, no name") << "nowhere.bmp" << "" << "File does not exist.";
    QTest::newRow("a folder") << "folder.bmp" << "Sunset" << "File does not exist.";
    QTest::newRow("good file, blank name") << "good.bmp" << "   " << "Enter a picture name.";
    QTest::newRow("bad bitmap, no name") << "wide.bmp" << "" << "Enter a picture name.";
    QTest::newRow("bad bitmap, taken name") << "wide.bmp" << "tiger" << BadBitmap;
    QTest::newRow("name with a tilde") << "good.bmp" << "Sun~set" << "A picture name cannot contain a tilde or a line break.";
    QTest::newRow("name with a line break") << "good.bmp" << "Sunset\nJIG=x.bmp" << "A picture name cannot contain a tilde or a line break.";
    // clang-format on
  }

  void checkOrder() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TGameFolder folder(Library({"Tiger~3~tiger.bmp"}));
    WriteBytes(folder.Path("good.bmp"), MakeBmp({}));
    TBmp wide;
    wide.Width = 441;
    WriteBytes(folder.Path("wide.bmp"), MakeBmp(wide));
    QVERIFY(QDir(folder.Path("")).mkdir("folder.bmp"));
    const auto before = folder.Snapshot();
    const QString typed = file.trimmed().isEmpty() ? file : folder.Path(file);

    const TAttempt a = TryAdd(typed, name);

    QCOMPARE(a.Message.Text, message);
    QCOMPARE(a.Message.Title, QString("Something is not right"));
    QCOMPARE(a.Message.Pos, a.Anchor);
    QVERIFY(!a.Added);
    QVERIFY(a.StayedOpen);
    QCOMPARE(a.Edit1After, typed);
    QCOMPARE(a.Edit2After, name);
    QVERIFY(folder.Snapshot() == before);
  }

  // The name is stored in its normal form, the field shows that form, and the picture
  // takes the slot right after the last entry, replacing a stray file of that name.
  void nameAndSlot() {
    TGameFolder folder(FourPictures);
    WriteBytes(folder.Path("pic5.bmp"), "left over from something else");
    WriteBytes(folder.Path("chosen.bmp"), MakeBmp({}));

    const TAttempt a = TryAdd(folder.Path("chosen.bmp"), "  misty MORNING ");

    QVERIFY(a.Added);
    QCOMPARE(a.Edit2After, QString("Misty morning"));
    QCOMPARE(folder.OnDisk("PIC5"), std::string("Misty morning~2~pic5.bmp"));
    QCOMPARE(QImage(folder.Path("pic5.bmp")).size(), QSize(352, 352));
    QCOMPARE(folder.OnDisk("PIC1"), std::string("Tiger~3~pic1.bmp"));
    QVERIFY(ReadBytes(folder.Path("chosen.bmp")) == MakeBmp({}));
  }

  // Names are compared trimmed and ignoring case, against every listed entry.
  void duplicateNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("other case") << "tiger";
    QTest::newRow("blanks around") << "  TIGER  ";
    QTest::newRow("stored with blanks") << "sea lion";
    QTest::newRow("further down the library") << "LAKE";
    QTest::newRow("non-ASCII case") << "ÉCLAIR";
  }

  void duplicateNames() {
    QFETCH(QString, name);
    std::vector<std::string> entries = FourPictures;
    entries[1] = "PIC2= Sea lion ~2~pic2.bmp";
    entries.push_back("PIC5=Éclair~1~pic5.bmp");
    TGameFolder folder(entries);
    WriteBytes(folder.Path("chosen.bmp"), MakeBmp({}));
    const auto before = folder.Snapshot();

    const TAttempt a = TryAdd(folder.Path("chosen.bmp"), name);

    QCOMPARE(a.Message.Text, QString("Picture with such name already exists."));
    QVERIFY(!a.Added);
    QVERIFY(folder.Snapshot() == before);
  }

  // The library ends at the first empty slot: a picture behind a gap is neither listed
  // nor compared, and the gap is where the next picture goes.
  void gapInTheLibrary() {
    TGameFolder folder(
        {"PIC1=Tiger~3~pic1.bmp", "PIC2=Sea~2~pic2.bmp", "PIC3=   ", "PIC4=Hidden~1~pic4.bmp"});
    WriteBytes(folder.Path("chosen.bmp"), MakeBmp({}));

    const TAttempt a = TryAdd(folder.Path("chosen.bmp"), "hidden");

    QVERIFY2(a.Added, qPrintable(a.Message.Text));
    QCOMPARE(folder.OnDisk("PIC3"), std::string("Hidden~2~pic3.bmp"));
    QVERIFY(QFile::exists(folder.Path("pic3.bmp")));
  }

  // With all 128 slots in use nothing is written and the player is told why.
  void fullLibrary() {
    std::vector<std::string> entries;
    for (int n = 1; n <= 128; ++n) entries.push_back("Picture " + std::to_string(n) + "~2~pic.bmp");
    TGameFolder folder(Library(entries));
    WriteBytes(folder.Path("chosen.bmp"), MakeBmp({}));
    const auto before = folder.Snapshot();

    const TAttempt a = TryAdd(folder.Path("chosen.bmp"), "One more");

    QVERIFY(a.Message.Text.contains("library is full"));
    QVERIFY(!a.Added);
    QVERIFY(a.StayedOpen);
    QVERIFY(folder.Snapshot() == before);
    QCOMPARE(Session().Store->ReadString("PIC129"), std::string());
  }

  // A copy or a data file that cannot be written: the player hears of it and the
  // picture is not registered, neither on disk nor in the running store.
  void writeFailures_data() {
    QTest::addColumn<bool>("copyBlocked");  // else the data file is read-only
    QTest::newRow("copy blocked by a folder") << true;
    QTest::newRow("read-only data file") << false;
  }

  void writeFailures() {
    QFETCH(bool, copyBlocked);
    TGameFolder folder(FourPictures);
    WriteBytes(folder.Path("chosen.bmp"), MakeBmp({}));
    if (copyBlocked)
      QVERIFY(QDir(folder.Path("")).mkdir("pic5.bmp"));
    else
      QVERIFY(
          QFile::setPermissions(folder.DataFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray dataBefore = ReadBytes(folder.DataFile());

    const TAttempt a = TryAdd(folder.Path("chosen.bmp"), "Sunset");

    QVERIFY(a.Message.Shown);
    QVERIFY2(a.Message.Text.contains(copyBlocked ? "pic5.bmp" : "could not be saved"),
             qPrintable(a.Message.Text));
    QVERIFY(!a.Added);
    QVERIFY(a.StayedOpen);
    QCOMPARE(Session().Store->ReadString("PIC5"), std::string());
    QVERIFY(ReadBytes(folder.DataFile()) == dataBefore);
    if (!copyBlocked) QVERIFY(!QFile::exists(folder.Path("pic5.bmp")));
    QFile::setPermissions(folder.DataFile(), QFile::ReadOwner | QFile::WriteOwner);
  }

  // The fields line up at the right edge with the browse button square beside the file
  // field; the labels end before the fields and clear of the icon.
  void layout() {
    TGameFolder folder(FourPictures);
    WhenModalNamed("AddJigDlg", [&](QWidget* dlg) {
      auto* label1 = Child<QLabel>(dlg, "Label1");
      auto* label2 = Child<QLabel>(dlg, "Label2");
      auto* edit1 = Child<QLineEdit>(dlg, "Edit1");
      auto* edit2 = Child<QLineEdit>(dlg, "Edit2");
      auto* fb = Child<QToolButton>(dlg, "FB");
      auto* bp = Child<QWidget>(dlg, "BP");
      const int tw1 = TextWidth(dlg, label1->text()), tw2 = TextWidth(dlg, label2->text());

      QCOMPARE(dlg->width(), tw2 + 225 + 32 + 24);
      QCOMPARE(dlg->height(), edit2->y() + edit2->height() + Session().Config.BpHeight + 8);
      QCOMPARE(edit2->geometry(), QRect(dlg->width() - 227, 4 + edit2->height() + 4, 225, edit1->height()));
      QCOMPARE(edit1->geometry(), QRect(edit2->x(), 4, 225 - fb->width() - 2, edit1->height()));
      QCOMPARE(fb->geometry(), QRect(edit1->x() + edit1->width() + 2, 4, edit1->height(), edit1->height()));
      QCOMPARE(label1->pos(), QPoint(160 - tw1 - 27, (edit1->height() - label1->height()) / 2 + 2));
      QCOMPARE(label2->pos(),
               QPoint(160 - tw2 - 27, edit2->y() + (edit2->height() - label2->height()) / 2 - 2));
      QCOMPARE(Child<QWidget>(dlg, "Image1")->geometry(), QRect(4, 4, 32, 32));

      for (QLabel* l : {label1, label2}) {
        QVERIFY(l->x() >= 4 + 32);
        QVERIFY(l->x() + TextWidth(dlg, l->text()) < edit1->x());
      }
      QCOMPARE(fb->geometry().right(), edit2->geometry().right());
      QCOMPARE(bp->geometry(),
               QRect(0, dlg->height() - Session().Config.BpHeight, dlg->width(), Session().Config.BpHeight));
      QVERIFY(edit2->geometry().bottom() < bp->y());
      // Tab goes file, name, "...", then the buttons.
      QList<QWidget*> order;
      for (QWidget* w = edit1->nextInFocusChain(); w != edit1 && order.size() < 3; w = w->nextInFocusChain())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) order << w;
      QCOMPARE(order, (QList<QWidget*>{edit2, fb, Child<QWidget>(dlg, "BitBtn1")}));
      static_cast<QDialog*>(dlg)->reject();
    });
    QVERIFY(!ExecuteAddJigDlg(QPoint(60, 60)));
  }

  // The browse button opens a bitmap file dialog whose preview describes the
  // picture under the cursor; the choice lands in the file field.
  void browse() {
    TGameFolder folder(FourPictures);
    TBmp wide;
    wide.Width = 440;
    const QString picture = folder.Path("wide.bmp");
    WriteBytes(picture, MakeBmp(wide));
    const QString cwd = QDir::currentPath();

    QString edit1;
    QStringList filters;
    QString info;
    bool nonNative = false, thumbnail = false;
    WhenModalNamed("AddJigDlg", [&](QWidget* dlg) {
      auto* files = Child<QFileDialog>(dlg, "PicDlg");
      filters = files->nameFilters();
      nonNative = files->testOption(QFileDialog::DontUseNativeDialog);
      files->selectFile(picture);  // as if typed; it moves the dialog to the picture's folder
      WhenModalNamed("PicDlg", [&](QWidget*) {
        emit files->currentChanged(picture);
        info = Child<QLabel>(files, "PreviewInfo")->text();
        thumbnail = !Child<QLabel>(files, "PreviewImage")->pixmap().isNull();
        static_cast<QDialog*>(files)->accept();  // as the Open button does
      });
      Child<QToolButton>(dlg, "FB")->click();
      edit1 = Child<QLineEdit>(dlg, "Edit1")->text();
      static_cast<QDialog*>(dlg)->reject();
    });
    QVERIFY(!ExecuteAddJigDlg(QPoint(60, 60)));

    QCOMPARE(filters, QStringList{"Bitmaps (*.bmp)"});
    QVERIFY(nonNative);
    QVERIFY2(info.contains("440 pixels wide, 352 high") && info.contains("8 bits") && info.contains("6x8"),
             qPrintable(info));
    QVERIFY(thumbnail);
    QCOMPARE(edit1, picture);
    QCOMPARE(QDir::currentPath(), cwd);
  }
};

QTEST_MAIN(AddPictureTest)
#include "addpicture_test.moc"
