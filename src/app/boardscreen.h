#pragma once
// The board on screen: the board frame with its tiles and rotor buttons, the slide of
// a turn, the lowered bevels of the ring under the pointer, the ring preview and the
// keyboard cursor, the hint's look and the celebration of a win. It draws the board of
// the play layer and reports the player's clicks through the handlers it is given.
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "game/cursor.h"
#include "play/play.h"
#include "ui/ctls.h"

class QMainWindow;
class QWidget;
class TBoardFrame;
class TCelebration;
class TRingOverlay;
struct TRingPreview;

class TBoardScreen {
 public:
  // Puts the board frame into window as its central widget; the border reports the
  // pointer to onBorderHover.
  TBoardScreen(QMainWindow& window, const TPlay& play, TOnHover onBorderHover);
  ~TBoardScreen();
  TBoardScreen(const TBoardScreen&) = delete;
  TBoardScreen& operator=(const TBoardScreen&) = delete;

  TBoardFrame& Frame() const { return *FFrame; }
  QWidget* BoardPanel() const;
  const TRingOverlay* RingOverlay() const { return FRingOverlay; }
  TCelebration& Celebration() { return *FCelebration; }

  // The tiles and the border of the play layer's board; builder: the builder's look,
  // its tiles reporting to onTileClick and onTileHover.
  void BuildTiles(int colourSet, bool builder, TOnPick onTileClick, TOnHover onTileHover);
  // A button for every rotor with tiles (every rotor in the builder), locked while
  // locked; they report to onHover and onClick.
  void BuildRotorButtons(bool builder, bool locked, TOnHover onHover, TOnButtonClick onClick);
  // Takes down what stands on the board; the board itself stays with the game.
  void Free();

  // The ring of rotor lowered (on, unless idle), the one lowered before raised.
  void HighlightRotor(TBtn* rotor, bool on, bool idle);
  // Moves the pieces a turn, an undo, a redo or a restart moved.
  void ShowChange(const TChange& change);
  // Slides the pieces of rotor's ring to where they belong now, painting every step.
  void AnimateTurn(TBtn& rotor);
  // One step of the slide; true when every piece has arrived.
  bool AnimationStep(TBtn& rotor);
  bool Sliding() const { return FSliding; }
  // The pace of a solve's slides; none: the player's own.
  void SetSlidePace(const std::optional<TSlidePace>& pace) { FSlidePace = pace; }
  bool AtNormalPace() const { return FSlidePace == NormalPace(); }
  TSlidePace NormalPace() const;

  // The button the pointer is over, or none.
  void Hover(const TBtn* rotor);
  // The button the keyboard cursor stands on, or none.
  TCustBtn* CursorButton() const;
  // The cursor's first stand, or its move; its ring is lowered and previewed.
  void MoveCursor(std::optional<TCursorMove> move);
  // Shows the ring of the button under the pointer, else the hint's, else the cursor's,
  // and the cursor; nothing while no game is in play or a slide runs.
  void UpdateRingPreview();
  // The hint's button loses the look of before and shows now's, where the cursor goes.
  void ShowHint(const std::optional<TSolverTurn>& before, const std::optional<TSolverTurn>& now);
  // A hint stays visible however the pointer wanders: its button keeps the press.
  void KeepHintLook();
  // The pieces light up row by row for durationMs, then done.
  void Celebrate(int durationMs, std::function<void()> done);

 private:
  TBoard* Board() const;
  TCustBtn* HintButton(const std::optional<TSolverTurn>& hint) const;
  // The hinted rotor's preview shows only the arrows of the hinted turn.
  void EmphasiseHint(TRingPreview& preview) const;
  // The slide runs no event loop: the preview must leave the screen before it starts.
  void HideRingOverlayNow();
  void CursorMoved();

  const TPlay& FPlay;
  TBoardFrame* FFrame = nullptr;         // the window's central widget
  TRingOverlay* FRingOverlay = nullptr;  // child of the board panel
  std::unique_ptr<TCelebration> FCelebration;
  std::vector<TCustBvl*> FLoweredBevels;
  // The rotor button under the pointer and the one the keyboard cursor is on.
  std::optional<TLatticePoint> FHoverRotor, FCursorRotor;
  bool FSliding = false;  // AnimateTurn is moving pieces of the board
  std::optional<TSlidePace> FSlidePace;
};
