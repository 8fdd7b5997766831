#include "store/configuration.h"

#include <sys/stat.h>

#include <iostream>

#include "store/encriptor.h"
#include "store/strutils.h"

TConfiguration Config;
std::string DataFileName = DefaultDataFileName;
int HighestGameNumber = 8;

const std::string& TConfiguration::Text(std::string_view key) const {
  static const std::string empty;
  auto it = Texts.find(key);
  return it == Texts.end() ? empty : it->second;
}

const std::vector<std::string_view>& TextKeys() {
  static const std::vector<std::string_view> keys = {
      // menu captions
      "GAMEITM", "NEWGAMEITM", "SELGAMEITM", "SHOWDEMOITM", "OPTIONSITM", "EXITITM", "HLPITM",
      "HLPCNTITM", "ABOUTITM", "CREPZLITM", "DELPZLITM", "EDITPZLITM", "DROPPZLITM", "RENPZLITM",
      "SAVEPZLITM",
      // the eight built-in kinds
      "PUZZLE1", "PUZZLE2", "PUZZLE3", "PUZZLE4", "PUZZLE5", "PUZZLE6", "PUZZLE7", "PUZZLE8",
      // window captions
      "HLPCAPTION", "ABOUTCAPTION", "OPTIONSCAPTION", "CREPZLTTL", "BLDMNUCAP",
      // buttons
      "OKTTL", "CANCELTTL", "HELPTTL", "YESTTL", "NOTTL", "OPENTTL", "ALTINETTL", "PRIMINETTL",
      // message titles
      "MESSAGETTL", "CONFIRMTTL", "IDEAMSGTTL", "ERRMSGTTL",
      // labels and items
      "PZLCATLL", "PZLNAMLL", "BRDSZLL", "STEPTTL", "DELAYTTL", "SPEEDGRPN", "WINPOSGRPN",
      "WINPOSITMS", "RSTLSTGRPN", "AUTHORID", "HOMEID", "EMAILID", "VERSIONID", "WEBID",
      "BLDCRETXT", "BLDCMPLTXT", "BLDDELTXT",
      // status bar
      "DEFAHINT", "NEWGAMHINT", "DEMOMODTXT", "RANDTXT", "TURNTEXT", "ASSTEXT", "BLDHINT",
      "EDITHINT", "COMPHINT", "CREHINT", "SELHINT",
      // messages and questions
      "SUCCESSTXT", "HINTTTL", "NEWGAMETXT", "DROPBUILDER", "DELBLDTXT", "SAMEMSG", "CATEMPMSG"};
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
std::string ChooseDataFile(const std::vector<std::string>& args) {
  if (args.empty()) return DefaultDataFileName;
  const std::string& last = args.back();
  std::string upper = UpperCase(last);
  if (upper.find("DAT") == std::string::npos) return DefaultDataFileName;
  if (RegularFileExists(last)) return last;
  if (RegularFileExists(upper)) return upper;
  return DefaultDataFileName;
}

}  // namespace

TOpenResult OpenStore(const std::vector<std::string>& args, TStoreAccess access) {
  DataFileName = ChooseDataFile(args);
  Store.reset();  // a store still open would hold the data file against its successor
  try {
    Store = std::make_unique<TEncriptor>(DataFileName, true, access);
  } catch (const EStoreRefused&) {
    throw;  // the player is told why
  } catch (const EStoreError&) {
    return TOpenResult::Unreadable;
  }
  if (!Store->Valid()) {
    Store.reset();  // unmodified, so nothing is written on the way out
    return TOpenResult::Foreign;
  }
  return TOpenResult::Opened;
}

bool OpenConfiguredStore(const std::vector<std::string>& args, int& status, TStoreAccess access) {
  if (OpenStore(args, access) != TOpenResult::Opened) {
    status = 1;
    return false;
  }
  try {
    LoadConfiguration();
  } catch (const EConvertError& e) {
    std::cerr << e.what() << '\n';
    Store.reset();  // nothing was changed, so nothing is written
    status = 2;
    return false;
  }
  return true;
}

void ReadWindowSettingsFromStore() {
  Config.WinPos = Store->ReadInteger("WINPOS");
  Config.Left = Store->ReadInteger("LEFT");
  Config.Top = Store->ReadInteger("TOP");
  Config.DeltaMove = Store->ReadInteger("DELTAMOVE");
  Config.Smooth = Store->ReadInteger("SMOOTH");
  Config.LastGame = Store->ReadFlag("LASTGAME");
  Config.Sounds = Store->ReadFlag("SOUNDS");
  Config.Musics = Store->ReadFlag("MUSICS");
}

void LoadConfiguration() {
  TEncriptor& s = *Store;
  Config.FishSize = s.ReadInteger("FISHSIZE");
  Config.BorderSize = s.ReadInteger("BORDERSIZE");
  Config.RndPercent = s.ReadInteger("RNDPERCENT");
  Config.RndCoeficient = s.ReadInteger("RNDCOEFICIENT");
  Config.GroupingMenu = s.ReadFlag("GROUPINGMENU");
  Config.TurnHintCount = s.ReadInteger("TURNHINTCOUNT");
  Config.BpHeight = s.ReadInteger("BPHEIGHT");
  Config.BtnLeft = s.ReadInteger("BTNLEFT");
  Config.BtnHeight = s.ReadInteger("BTNHEIGHT");
  Config.BtnWidth = s.ReadInteger("BTNWIDTH");
  Config.DualMsgStrHght = s.ReadInteger("DUALMSGSTRGHGT");
  Config.HlpWndWdth = s.ReadInteger("HLPWNDWDTH");
  Config.HlpWndHght = s.ReadInteger("HLPWNDHGHT");
  Config.HlpWndKx = s.ReadInteger("HLPWND_KX");
  Config.HlpWndKy = s.ReadInteger("HLPWND_KY");

  Config.HelpFile = s.ReadString("HELPFILE");
  Config.Jig = s.ReadString("JIG");
  Config.JigName = s.ReadString("JIGNAME");
  Config.JigGrid = s.ReadFlag("JIGGRID");

  Config.Texts.clear();
  for (std::string_view key : TextKeys()) Config.Texts.emplace(std::string(key), s.ReadString(key));

  // User puzzles are keyed "<game>_<grid>..."; the first nine lines are the
  // data file's header and are not looked at.
  HighestGameNumber = 8;
  const auto& lines = s.Lines();
  for (size_t i = 9; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = line.substr(0, eq);
    if (name.find('_') == std::string_view::npos) continue;
    int game = 0;
    if (TryStrToInt(ExtractWord(1, name, '_'), game) && game > HighestGameNumber) HighestGameNumber = game;
  }
}
