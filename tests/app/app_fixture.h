#pragma once
// A temporary game folder with a data file made from the game's own texts, and the
// helpers the main window tests share: answering message dialogs, finding controls.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/scrambler.h"
#include "store/session.h"
#include "store/strutils.h"
#include "ui/boardview.h"
#include "ui/msgdlg.h"
#include "ui/uitext.h"

// Settings that keep the window tests quick and silent; a test adds its own on top.
inline std::vector<std::string> QuietSettings() {
  return {"SMOOTH=1", "DELTAMOVE=10", "SOUNDS=0",    "MUSICS=0",   "HINTENABLED=0",
          "WINPOS=0", "LASTPUZZLE=1", "LASTLEVEL=1", "LASTGAME=1", "ZOOM=100"};
}

class TGameFolder {
 public:
  explicit TGameFolder(const std::vector<std::string>& settings = QuietSettings(),
                       const std::vector<std::string>& extraLines = {}) {
    FOldDir = QDir::currentPath();
    QDir::setCurrent(FDir.path());
    std::vector<std::string> lines{std::string(StoreMarker) + "=" + StoreMarker};
    QFile source(QStringLiteral(TORVANE_SOURCE_DIR "/data/kelvo.txt"));
    if (source.open(QIODevice::ReadOnly))
      for (const auto& line : DataCodec::SplitLines(source.readAll().toStdString()))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    for (const auto& s : settings) Set(lines, s);
    for (const auto& l : extraLines) lines.push_back(l);
    QFile data(QStringLiteral("Kelvo.dat"));
    if (data.open(QIODevice::WriteOnly))
      data.write(QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(lines))));
  }
  ~TGameFolder() {
    Session().Store.reset();
    QDir::setCurrent(FOldDir);
  }
  // Opens the data file as the game does at start-up.
  bool Open() {
    int status = 0;
    return OpenGameData({}, status);
  }
  QString Path(const QString& name) const { return FDir.filePath(name); }
  // The data file as it is on disk now.
  static std::unique_ptr<TEncriptor> ReadBack() { return std::make_unique<TEncriptor>("Kelvo.dat", true); }

 private:
  TSession FSession;  // fresh for every folder, so for every test
  static void Set(std::vector<std::string>& lines, const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    for (auto& line : lines)
      if (line.substr(0, line.find('=')) == name) {
        line = entry;
        return;
      }
    lines.push_back(entry);
  }
  QTemporaryDir FDir;
  QString FOldDir;
};

// Every line of the data file on disk whose name starts with prefix, sorted.
inline QStringList KeysOnDisk(const std::string& prefix) {
  QStringList keys;
  const auto disk = TGameFolder::ReadBack();
  for (const auto& line : disk->Lines())
    if (line.rfind(prefix, 0) == 0) keys << QString::fromStdString(line);
  keys.sort();
  return keys;
}

// Answers the next message dialog (Yes/OK when yes) and records its two lines.
class TMessageAnswerer {
 public:
  explicit TMessageAnswerer(bool yes = true) : FYes(yes) {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      TMsgDlg* dlg = TMsgDlg::Showing();
      if (!dlg) return;
      FTimer.stop();
      Text = dlg->MP->Caption();
      if (dlg->MB->isVisible()) Text += QStringLiteral("~") + dlg->MB->Caption();
      Title = dlg->windowTitle();
      ++Count;
      if (OnShown) OnShown();
      (FYes || !dlg->BitBtn2->isVisible() ? dlg->BitBtn1 : dlg->BitBtn2)->click();
      if (FRepeat) FTimer.start();
    });
    FTimer.start();
  }
  void KeepAnswering() { FRepeat = true; }
  QString Text, Title;
  int Count = 0;
  // Called with the message on the screen, before it is answered.
  std::function<void()> OnShown;

 private:
  QTimer FTimer;
  bool FYes;
  bool FRepeat = false;
};

// The win message: the success text's two lines with the game's result in between.
inline bool IsWinMessage(const QString& text) {
  const QString success = Txt("SUCCESSTXT");
  return text.startsWith(success.section(u'~', 0, 0) + QStringLiteral(" ")) &&
         text.endsWith(success.section(u'~', 1, 1)) && text.contains(u'~');
}

// The window shown and active, so that its shortcuts work and its clock runs.
inline bool ShowActive(TPuz1& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

inline void Key(TPuz1& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Offscreen, a window does not get the focus back by itself once a dialog is gone.
  if (!w.isActiveWindow()) {
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
  }
  QTest::keyClick(&w, key, modifiers);
}

// The pointer entering or leaving target, as far as the widget can tell.
inline void Hover(QWidget* target, bool in) {
  if (in) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(target, &e);
  } else {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(target, &e);
  }
}

inline TCustBtn* RotorButton(TPuz1& w, int row, int col) {
  return w.Screen().BoardPanel()->findChild<TCustBtn*>(ButtonName(row, col));
}

// While one lives, the play layer's questions are answered by script (yes, or no)
// instead of by a message dialog; each one asked is counted.
class TScriptedAnswers : public TPlayAsker {
 public:
  explicit TScriptedAnswers(TPuz1& w, bool yes = true) : FWindow(w), FYes(yes) { w.SetAsker(this); }
  ~TScriptedAnswers() { FWindow.SetAsker(nullptr); }
  TScriptedAnswers(const TScriptedAnswers&) = delete;
  TScriptedAnswers& operator=(const TScriptedAnswers&) = delete;
  bool Confirm(TQuestion question) override {
    Asked.push_back(question);
    return FYes;
  }
  std::vector<TQuestion> Asked;

 private:
  TPuz1& FWindow;
  bool FYes;
};

// Puts every piece of the board in its home cell (the controls ride along with them).
inline void PutEveryPieceHome(TBoard& board) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      for (int rr = 1; rr <= board.Rows; ++rr)
        for (int cc = 1; cc <= board.Cols; ++cc)
          if (board.TileAt(rr, cc)->HomeY == r && board.TileAt(rr, cc)->HomeX == c)
            SwapTiles(*board.TileAt(r, c), *board.TileAt(rr, cc));
}

// A new game in play whose pieces are then put home and one forward turn of rotor (row,
// col) away from ordered: the player's left click there wins. Whatever was on the board
// is left without a question.
inline void OneTurnFromOrdered(TPuz1& w, int row, int col) {
  {
    const TScriptedAnswers leave(w);
    w.StartGame(0, 0, {.Shuffle = true});
  }
  TBoard& board = *w.Board();
  PutEveryPieceHome(board);
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c)
      if (QWidget* piece = PieceControl(*board.TileAt(r, c))) piece->move(PieceOrigin(c), PieceOrigin(r));
  TBtn* rotor = board.RotorAt(row, col);
  rotor->TurnForward();
  w.Screen().AnimateTurn(*rotor);
}

// Every piece control sits exactly on the cell of the tile that holds it.
inline bool PiecesOnTheirCells(const TBoard& board) {
  for (int r = 1; r <= board.Rows; ++r)
    for (int c = 1; c <= board.Cols; ++c) {
      const TPnt* tile = board.TileAt(r, c);
      QWidget* piece = PieceControl(*tile);
      if (!piece || piece->pos() != QPoint(PieceOrigin(tile->X), PieceOrigin(tile->Y))) return false;
    }
  return true;
}

// Calls step on every paint of a watched control. A slide paints its pieces itself
// and runs no event loop, so this is the one way a test gets to act in mid-slide;
// step receives the number of the paint.
class TOnPaint : public QObject {
 public:
  TOnPaint(QWidget* watched, std::function<void(int)> step) : FStep(std::move(step)) {
    watched->installEventFilter(this);
  }
  int Count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) FStep(++Count);
    return false;
  }

 private:
  std::function<void(int)> FStep;
};
