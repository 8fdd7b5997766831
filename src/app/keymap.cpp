/*
 * Turns a pressed key into a cursor move or a turn, by elimination: a held modifier other than
 * Shift or keypad rules the key out, then the arrows are tried, then the turn keys.
 */
#include "app/keymap.h"

namespace {

std::optional<TCursorMove> ArrowMove(int key) {
  switch (key) {
    case Qt::Key_Left:
      return TCursorMove::Left;
    case Qt::Key_Right:
      return TCursorMove::Right;
    case Qt::Key_Up:
      return TCursorMove::Up;
    case Qt::Key_Down:
      return TCursorMove::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TPlayKey> PlayKeyOf(int key, Qt::KeyboardModifiers modifiers) {
  // Qt can set the keypad flag on arrow keys, so it must not disqualify them.
  const Qt::KeyboardModifiers others = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const bool shift = modifiers & Qt::ShiftModifier;
  if (others) return std::nullopt;
  // A shifted arrow matches nothing below either and ends as nullopt.
  if (const std::optional<TCursorMove> move = shift ? std::nullopt : ArrowMove(key)) return TPlayKey{move};
  if ((key == Qt::Key_Z && !shift) || (key == Qt::Key_Space && shift))
    return TPlayKey{std::nullopt, TTurnDir::Back};
  if ((key == Qt::Key_X && !shift) || (key == Qt::Key_Space && !shift)) return TPlayKey{};
  return std::nullopt;
}
