#include "store/configuration.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "store/encriptor.h"
#include "store/session.h"
#include "store/strutils.h"

const std::string& TConfiguration::Text(std::string_view key) const {
  static const std::string empty;
  auto it = Texts.find(key);
  return it == Texts.end() ? empty : it->second;
}

const std::vector<std::string_view>& TextKeys() {
  static const std::vector<std::string_view> keys = {
      // menu captions
      "GAMEITM", "NEWGAMEITM", "SELGAMEITM", "SHOWDEMOITM", "OPTIONSITM", "EXITITM", "HLPITM", "HLPCNTITM",
      "ABOUTITM", "CREPZLITM", "DELPZLITM", "EDITPZLITM", "DROPPZLITM", "RENPZLITM", "SAVEPZLITM", "UNDOITM",
      "REDOITM", "RESTARTITM", "PAUSEITM", "HINTITM", "SOLVEITM", "COPYCODEITM", "ENTERCODEITM", "BESTITM",
      "SHUFFLEITM", "SHUFGENTLEITM", "SHUFMEDIUMITM", "SHUFFULLITM", "VIEWITM", "ZOOMINITM", "ZOOMOUTITM",
      "ACTUALSIZEITM",
      // the eight built-in kinds
      "PUZZLE1", "PUZZLE2", "PUZZLE3", "PUZZLE4", "PUZZLE5", "PUZZLE6", "PUZZLE7", "PUZZLE8",
      // window captions
      "HLPCAPTION", "ABOUTCAPTION", "OPTIONSCAPTION", "CREPZLTTL", "BLDMNUCAP", "BESTCAPTION", "CODEDLGTTL",
      "SHAREDPZLTTL",
      // buttons
      "OKTTL", "CANCELTTL", "HELPTTL", "YESTTL", "NOTTL", "OPENTTL", "ALTINETTL", "PRIMINETTL", "CLOSETTL",
      "BESTRESETTTL",
      // message titles
      "MESSAGETTL", "CONFIRMTTL", "IDEAMSGTTL", "ERRMSGTTL",
      // labels and items
      "PZLCATLL", "PZLNAMLL", "BRDSZLL", "STEPTTL", "DELAYTTL", "SPEEDGRPN", "WINPOSGRPN", "WINPOSITMS",
      "RSTLSTGRPN", "AUTHORID", "HOMEID", "EMAILID", "VERSIONID", "WEBID", "BLDCRETXT", "BLDCMPLTXT",
      "BLDDELTXT", "STEPLOWTTL", "STEPHIGHTTL", "DELAYLOWTTL", "DELAYHIGHTTL", "RESUMEGRPN", "CODEDLGTXT",
      "SHUFFLETTL", "SHUFGENTLETXT", "SHUFMEDIUMTXT", "SHUFFULLTXT", "BESTPZLCOL", "BESTTURNSCOL",
      "BESTDATECOL", "BESTTIMECOL", "BESTGONETXT", "BESTPICTXT", "BESTNONETXT",
      // status bar
      "DEFAHINT", "NEWGAMHINT", "DEMOMODTXT", "RANDTXT", "TURNTEXT", "ASSTEXT", "BLDHINT", "EDITHINT",
      "COMPHINT", "CREHINT", "SELHINT", "PAUSEDHINT", "PAUSEDTXT", "CODECOPIEDTXT", "KEYHINT", "ROTORNAME",
      "HINTBACKTXT", "HINTFWDTXT", "HINTWAITTXT", "HINTNONETXT", "HINTCANNOTTXT", "SOLVINGTXT", "PARTXT",
      "PARBOUNDTXT", "PARWAITTXT",
      // screen readers
      "BOARDNAME", "BOARDDSC", "ROWCOLOURS1", "ROWCOLOURS2", "ROWCOLOURS3", "ROWMARKS", "PIECENAME",
      "PICPIECENAME", "BLDTILENAME", "TARGETNAME", "RINGDSC", "RINGTILE", "TURNBACKACT", "TURNFWDACT",
      "TURNBACKDSC", "TURNFWDDSC", "ANNTURNTXT", "ANNUNDOTXT", "ANNREDOTXT", "ANNROWTXT", "ANNHINTBACK",
      "ANNHINTFWD", "ANNNEWGAME", "ANNRESUMED", "ANNWIN", "STBHINTLBL", "STBTURNSLBL", "STBTIMELBL",
      "STBPANELTXT", "LIVELINEDSC",
      // messages and questions
      "SUCCESSTXT", "HINTTTL", "TIPTXT", "NEWGAMETXT", "DROPBUILDER", "DELBLDTXT", "SAMEMSG", "CATEMPMSG",
      "RESTARTTXT", "WINTURNTXT", "WINTURNSTXT", "WINHINTTXT", "WINHINTSTXT", "WINFIRSTTXT", "WINBESTBOTHTXT",
      "WINBESTTURNSTXT", "WINBESTTIMETXT", "WINPAREQTXT", "WINPAROVERTXT", "WINBOUNDBEATTXT", "WINBOUNDEQTXT",
      "WINBOUNDOVERTXT", "BESTRESETTXT", "BADCODETXT", "CODEERREMPTY", "CODEERRLONG", "CODEERRFOREIGN",
      "CODEERRVERSION", "CODEERRDAMAGED", "CODEERRMALFORMED", "CODEERRFAMILY", "CODEERRPUZZLE",
      "CODEERRRINGS", "CODEERRPICTURE"};
  return keys;
}

namespace {

bool RegularFileExists(const std::string& name) {
  struct stat st;
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The data file named on the command line: the last argument, when its upper-cased
// form contains "DAT" and it names a file. The name is tried as typed first, since
// file names here are case-sensitive, then in upper case.

// User puzzles are keyed "<game>_<grid>..."; the first nine lines are the data
// file's header and are not looked at. Numbers outside the puzzles' own range are
// no puzzles, so that a stray huge number cannot make every catalogue loop endless.
int HighestStoredGame(const std::vector<std::string>& lines) {
  int highest = 8;
  for (size_t i = 9; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = line.substr(0, eq);
    if (name.find('_') == std::string_view::npos) continue;
    int game = 0;
    if (!TryStrToInt(ExtractWord(1, name, '_'), game) || game < FirstUserGame || game > LastUserGame)
      continue;
    highest = std::max(highest, game);
  }
  return highest;
}

}  // namespace

std::string ChooseDataFile(const std::vector<std::string>& args) {
  if (args.empty()) return DefaultDataFileName;
  const std::string& last = args.back();
  std::string upper = UpperCase(last);
  if (upper.find("DAT") == std::string::npos) return DefaultDataFileName;
  if (RegularFileExists(last)) return last;
  if (RegularFileExists(upper)) return upper;
  return DefaultDataFileName;
}

void LoadLanguageTexts() {
  const TEncriptor& s = *Session().Store;
  Session().Config.HelpFile = s.ReadString("HELPFILE");
  Session().Config.Texts.clear();
  for (std::string_view key : TextKeys()) Session().Config.Texts.emplace(std::string(key), s.ReadString(key));
}

TOpenResult OpenStore(const std::vector<std::string>& args, TStoreAccess access) {
  Session().DataFileName = ChooseDataFile(args);
  Session().Store.reset();  // a store still open would hold the data file against its successor
  try {
    Session().Store = std::make_unique<TEncriptor>(Session().DataFileName, true, access);
  } catch (const EStoreRefused&) {
    throw;  // the player is told why
  } catch (const EStoreError&) {
    return TOpenResult::Unreadable;
  }
  if (!Session().Store->Valid()) {
    Session().Store.reset();  // unmodified, so nothing is written on the way out
    return TOpenResult::Foreign;
  }
  return TOpenResult::Opened;
}

bool OpenConfiguredStore(const std::vector<std::string>& args, int& status, TStoreAccess access) {
  if (const TOpenResult opened = OpenStore(args, access); opened != TOpenResult::Opened) {
    // Started outside a game folder (or on someone else's file): say where it looked.
    std::error_code unknown;
    const std::filesystem::path looked = std::filesystem::absolute(Session().DataFileName, unknown);
    const bool there = opened == TOpenResult::Foreign && std::filesystem::exists(looked, unknown);
    std::cerr << "torvane: " << (looked.empty() ? Session().DataFileName : looked.string())
              << (there ? ": not a Torvane data file" : ": no such data file")
              << " (start the game with torvane-launcher, or in a game folder)\n";
    status = 1;
    return false;
  }
  try {
    LoadConfiguration();
  } catch (const EConvertError& e) {
    std::cerr << e.what() << '\n';
    Session().Store.reset();  // nothing was changed, so nothing is written
    status = 2;
    return false;
  }
  return true;
}

const std::vector<TSettingRange>& SettingRanges() {
  // Every range holds the shipped value with room on both sides (the README lists them).
  static const std::vector<TSettingRange> ranges = {
      // A 32-pixel piece fits its cell; the 6 x 8 board stays on a 1024 x 768 screen.
      {"FISHSIZE", 34, 80},
      {"BORDERSIZE", 0, 40},
      {"RNDPERCENT", 0, 100},
      {"RNDCOEFICIENT", 0, 100},   // 0 keeps the neutral strictness
      {"TURNHINTCOUNT", 0, 1000},  // 0: the hint never comes
      {"BPHEIGHT", 24, 160},
      {"BTNLEFT", 0, 60},
      {"BTNHEIGHT", 20, 80},
      {"BTNWIDTH", 40, 300},
      {"DUALMSGSTRGHGT", 12, 80},
      {"HLPWNDWDTH", 320, 1920},
      {"HLPWNDHGHT", 240, 1200},
      {"HLPWND_KX", 0, 640},
      {"HLPWND_KY", 0, 480},
      // Anywhere on a desktop of up to 8K.
      {"LEFT", 0, 7680},
      {"TOP", 0, 4320},
      // The options dialog's two track bars.
      {"DELTAMOVE", 1, 10},
      {"SMOOTH", 1, 30},
      // 0 chooses by the screen; below 100 reads as 100.
      {"ZOOM", 0, 400},
  };
  return ranges;
}

const TSettingRange* SettingRange(std::string_view key) {
  for (const TSettingRange& range : SettingRanges())
    if (range.Key == key) return &range;
  return nullptr;
}

int BoundSetting(std::string_view key, int value) {
  const TSettingRange* range = SettingRange(key);
  return range ? std::clamp(value, range->Low, range->High) : value;
}

int ReadSetting(std::string_view key, TDamagedNumber onDamage) {
  int value = 0;
  try {
    value = Session().Store->ReadAmount(key);
  } catch (const EConvertError&) {
    if (onDamage == TDamagedNumber::Throw) throw;
  }
  return BoundSetting(key, value);
}

void ReadWindowSettingsFromStore(TDamagedNumber onDamage) {
  const int winPos = ReadSetting("WINPOS", onDamage);
  const int left = ReadSetting("LEFT", onDamage);
  const int top = ReadSetting("TOP", onDamage);
  const int deltaMove = ReadSetting("DELTAMOVE", onDamage);
  const int smooth = ReadSetting("SMOOTH", onDamage);
  Session().Config.WinPos = winPos;
  Session().Config.Left = left;
  Session().Config.Top = top;
  Session().Config.DeltaMove = deltaMove;
  Session().Config.Smooth = smooth;
  Session().Config.LastGame = Session().Store->ReadFlag("LASTGAME");
  Session().Config.Sounds = Session().Store->ReadFlag("SOUNDS");
  Session().Config.Musics = Session().Store->ReadFlag("MUSICS");
}

void LoadConfiguration() {
  TEncriptor& s = *Session().Store;
  Session().Config.FishSize = ReadSetting("FISHSIZE");
  Session().Config.BorderSize = ReadSetting("BORDERSIZE");
  Session().Config.RndPercent = ReadSetting("RNDPERCENT");
  Session().Config.RndCoeficient = ReadSetting("RNDCOEFICIENT");
  Session().Config.GroupingMenu = s.ReadFlag("GROUPINGMENU");
  Session().Config.TurnHintCount = ReadSetting("TURNHINTCOUNT");
  Session().Config.BpHeight = ReadSetting("BPHEIGHT");
  Session().Config.BtnLeft = ReadSetting("BTNLEFT");
  Session().Config.BtnHeight = ReadSetting("BTNHEIGHT");
  Session().Config.BtnWidth = ReadSetting("BTNWIDTH");
  Session().Config.DualMsgStrHght = ReadSetting("DUALMSGSTRGHGT");
  Session().Config.HlpWndWdth = ReadSetting("HLPWNDWDTH");
  Session().Config.HlpWndHght = ReadSetting("HLPWNDHGHT");
  Session().Config.HlpWndKx = ReadSetting("HLPWND_KX");
  Session().Config.HlpWndKy = ReadSetting("HLPWND_KY");
  // Read here rather than by the window, so that a damaged one ends the start-up
  // like any other number before anything is shown.
  ReadWindowSettingsFromStore(TDamagedNumber::Throw);
  Session().Config.Zoom = ReadSetting("ZOOM");
  Session().Config.LastPuzzle = ReadSetting("LASTPUZZLE");
  Session().Config.LastLevel = ReadSetting("LASTLEVEL");

  Session().Config.Jig = s.ReadString("JIG");
  Session().Config.JigName = s.ReadString("JIGNAME");
  Session().Config.JigGrid = s.ReadFlag("JIGGRID");

  LoadLanguageTexts();

  Session().HighestGameNumber = HighestStoredGame(s.Lines());
}
