#pragma once
// Hands web addresses, mail addresses and the help document to the desktop. Only http(s)
// addresses, mailto: and the help document are handed over, as URLs, never through a
// command shell; anything else (an empty value included) is dropped, and the caller is
// told why.
#include <string>

// What became of handing an address over; only Handed means it was.
enum class TAddressHandOver {
  Handed,
  Unset,     // empty or blank: no address to open
  Unsafe,    // not one plain web (or mail) address: another scheme, a host that is no
             // host name, further recipients or headers ...
  NoOpener,  // the desktop could not be asked
};
TAddressHandOver OpenAddress(const std::string& address);
TAddressHandOver OpenMailAddress(const std::string& email);

// What became of handing the help document over; only Handed means it was.
enum class THelpHandOver {
  Handed,
  Missing,     // no such file (or no name)
  NotRegular,  // a folder, FIFO, device ...
  TooLarge,    // over HelpFileLimit
  Unreadable,  // could not be read, or was replaced while it was checked
  Executable,  // marked as a program
  NotRtf,      // the content is not RTF
  NotRtfName,  // the name the link leads to does not end in ".rtf"
  NoViewer,    // the desktop could not be asked
};
// Hands fileName to the desktop's own viewer, but only as a document the help window
// itself reads as RTF: a regular file of at most HelpFileLimit bytes, not executable,
// starting with "{\rtf" and named *.rtf. The desktop chooses its viewer by the name as
// much as by the content, so both must say RTF; a link is handed over as the file it
// leads to, so that the name checked is the name the desktop sees.
THelpHandOver OpenHelpDocument(const std::string& fileName);
