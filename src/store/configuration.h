#pragma once
// Choosing and opening the data file, and the settings and texts read from it once
// at start-up.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/userboard.h"

enum class TStoreAccess;  // store/encriptor.h

// Built-in name of the data file, looked up in the working directory.
inline constexpr char DefaultDataFileName[] = "Kelvo.dat";
// Icon of the help-only start.
inline constexpr char HelpModeIcon[] = "book.ico";

struct TConfiguration {
  // Sizes and tuning (read at start-up).
  int FishSize = 0;           // FISHSIZE: cell size of a numbered puzzle, border thickness
  int BorderSize = 0;         // BORDERSIZE: margin strips at the left and right
  int RndPercent = 0;         // RNDPERCENT
  int RndCoeficient = 0;      // RNDCOEFICIENT
  bool GroupingMenu = false;  // GROUPINGMENU
  int TurnHintCount = 0;      // TURNHINTCOUNT
  int BpHeight = 0;           // BPHEIGHT: dialog button panel
  int BtnLeft = 0;            // BTNLEFT
  int BtnHeight = 0;          // BTNHEIGHT
  int BtnWidth = 0;           // BTNWIDTH
  int DualMsgStrHght = 0;     // DUALMSGSTRGHGT: line height of a two-line message
  int HlpWndWdth = 0;         // HLPWNDWDTH
  int HlpWndHght = 0;         // HLPWNDHGHT
  int HlpWndKx = 0;           // HLPWND_KX
  int HlpWndKy = 0;           // HLPWND_KY

  // Files and the current picture (read at start-up, the picture kept current by the game).
  std::string HelpFile;  // HELPFILE
  std::string Jig;       // JIG
  std::string JigName;   // JIGNAME
  bool JigGrid = false;  // JIGGRID

  // Window settings, read by ReadWindowSettings at start-up and after the options dialog.
  int WinPos = 0;         // WINPOS
  int Left = 0;           // LEFT
  int Top = 0;            // TOP
  int DeltaMove = 0;      // DELTAMOVE
  int Smooth = 0;         // SMOOTH
  bool LastGame = false;  // LASTGAME
  bool Sounds = false;    // SOUNDS
  bool Musics = false;    // MUSICS
  // ZOOM: the board's zoom in percent (100 the designed size); 0 lets the window choose.
  int Zoom = 0;

  // The last game, read at start-up (the window starts it when the catalogue knows it).
  int LastPuzzle = 0;  // LASTPUZZLE
  int LastLevel = 0;   // LASTLEVEL

  // User-interface texts by catalogue key ("SUCCESSTXT", "OKTTL", ...).
  std::map<std::string, std::string, std::less<>> Texts;
  // The text of a key; empty when the data file has none.
  const std::string& Text(std::string_view key) const;
};

// Sizes, delays, steps and counts read from the data file are kept within these
// ranges, whatever the file holds, so that the window stays usable and no amount of
// work grows without end. Choices (WINPOS, LASTPUZZLE, LASTLEVEL) are not ranged.
struct TSettingRange {
  std::string_view Key;
  int Low, High;
};
const std::vector<TSettingRange>& SettingRanges();
// The range of `key`; nullptr for a key without one.
const TSettingRange* SettingRange(std::string_view key);
// `value` moved into the range of `key`; unchanged for a key without one.
int BoundSetting(std::string_view key, int value);

// What a stored integer that is not a number does: stop the start-up with the
// conversion error, or, once the start-up has checked every number, read as if the
// key were missing.
enum class TDamagedNumber { Throw, ReadAsMissing };
// The integer setting `key` of Store, within its range.
int ReadSetting(std::string_view key, TDamagedNumber onDamage = TDamagedNumber::Throw);

// The catalogue keys of every user-interface text read at start-up.
const std::vector<std::string_view>& TextKeys();

enum class TOpenResult { Opened, Unreadable, Foreign };
// The data file a start with these arguments opens: the last argument when it names an existing
// file with "DAT" in its name (as written or in capitals), otherwise DefaultDataFileName.
std::string ChooseDataFile(const std::vector<std::string>& args);

// Chooses the data file from the arguments (program name excluded) and creates Store.
// Unreadable: an existing file could not be read; Foreign: the marker does not verify.
// On failure Store is left empty and nothing is ever written. Throws EStoreRefused,
// with the text to show the player, for a file too big to be ours and (Exclusive) for
// one that another game holds.
TOpenResult OpenStore(const std::vector<std::string>& args, TStoreAccess access);
// Fills Config from Store (the window settings and the last game included) and
// computes HighestGameNumber. Throws EConvertError when any integer the start-up
// reads holds something that is not a number.
void LoadConfiguration();
// Reads the texts and the help document's name again, after the language changed.
void LoadLanguageTexts();
// OpenStore then LoadConfiguration, as every start-up runs them. False, with Store
// empty and nothing written, when the data file cannot be used: status 1 for an
// unreadable or foreign file, 2 for a damaged number (its message goes to stderr).
// Throws EStoreRefused as OpenStore does.
bool OpenConfiguredStore(const std::vector<std::string>& args, int& status, TStoreAccess access);
// Re-reads the eight window settings from Store into Config: all of them, or none
// when one throws.
void ReadWindowSettingsFromStore(TDamagedNumber onDamage = TDamagedNumber::Throw);
