#pragma once

// Where a program keeps its own writable files (the client's KVC.DAT, the
// launcher's score history). They live in the program folder when the
// program may write there, as in a build tree or a folder of its own; an
// installed program, whose folder is not the user's, keeps them in
// $XDG_CONFIG_HOME/kv/ (~/.config/kv/ when the variable is unset).

#include <string>
#include <string_view>

namespace kv::base {

// The path of the program's file `name`: in `programFolder` when the file
// there can be written, or does not exist and the folder can be written;
// otherwise in the configuration folder, which is created when missing.
// Paths are Windows-1252 text, as everywhere inside.
std::string programFilePath(std::string_view programFolder, std::string_view name);

// The path of a file that belongs to the user rather than to a package (the
// client's last test run): as programFilePath for a program that runs from a
// folder it may write (a build tree, a program folder of its own); always in
// the configuration folder for an installed program, whose program folder
// is then only the folder it was started in (the home folder, from a menu).
std::string userFilePath(std::string_view programFolder, std::string_view name);

// True when the running program's own folder (that of its executable) may not
// be written by the user: the program is installed.
bool runsInstalled();

// $XDG_CONFIG_HOME/kv/ (an absolute value only, as the XDG rules say), or
// $HOME/.config/kv/, with its trailing separator.
std::string configFolder();

}
