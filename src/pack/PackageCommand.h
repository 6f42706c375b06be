#pragma once

// kvpack package CATALOGUE.yaml OUTDIR: builds a launcher package from a
// readable catalogue, the files k7pl reads beside it: lpcfg.dat (notice and
// title), xlptest.dat (the test list), lptest.dat, the numbered test folders
// built from their sources, dep/ with the branding pictures and the
// window's property file named by the package identifier, and the sounds.
//
//   package:
//     id: science              # the identifier k7pl is started with (default k7pl)
//     title: Science Practice  # up to 50 characters
//     notice: (c) 2026 School  # up to 100 characters
//   branding:                  # files of the catalogue's folder
//     logo: logo.jpg           # dep/ID_logo.jpg; also hover_logo, about_logo
//     icons: [a.ico, b.ico]    # dep/ID_icon1.ico ... (up to 8)
//     link_pictures: [l.ico]   # dep/ID_imgLink1.ico ... (up to 6)
//     properties: window.txt   # dep/ID_cfg.txt
//   sounds: [start.wav, click.wav]
//   tests:
//     - demo/test.yaml         # a test source, or
//     - source: other.yaml     # with the name shown in the list
//       name: Other test       # (default: the test's test_name)
//
// The package is written beside OUTDIR under a temporary name and moved
// into place when whole; an existing OUTDIR is replaced only when it is
// empty or a launcher package (holds lpcfg.dat).

#include <iosfwd>
#include <string>
#include <vector>

namespace kv::base {
class Clock;
}
namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class PackageCommand {
public:
    // `args`: CATALOGUE.yaml OUTDIR. Exit status 0 when written, 1 when not.
    static int run(const std::vector<std::string>& args, const data::Scrambler& scrambler, const base::Clock& clock,
                   std::ostream& out, std::ostream& err);
};

}
