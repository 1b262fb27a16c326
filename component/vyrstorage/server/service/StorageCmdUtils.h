#pragma once
// Running tools and reading kernel files for the storage service. Tools are
// started by argument vector, never through a shell: a device name, label or
// path is always one argument and can never become part of a command.
#include <dirent.h>
#include <string>
#include <vector>

namespace storage {

using Argv = std::vector<std::string>;
// Results of the readers below besides a length.
constexpr int kReadBadBuffer = -22;  // null buffer or no room
constexpr int kReadNoLine = -23;     // the file has no line, or cannot be opened
// Line handler: context and one line (without its newline); 0 goes on, non-zero stops.
using LineHandler = int (*)(void* context, char* line);

// The words joined by single blanks, as the command would be logged.
std::string joined(const Argv& argv);
// The command's exit status (0..255, 128+signal when killed), -1 when the
// command line would be 511 characters or more, or the tool cannot start.
int call_system(const Argv& argv);
// The tool's standard output into `buffer`, at most size - 1 bytes, terminated; its standard
// error is not captured (it goes to the service's own).
// Bytes read, kReadBadBuffer for a null buffer or zero size, -1 for a command over 255 characters.
int buffer_read_from_command(char* buffer, int size, const Argv& argv);
// At most size - 1 bytes of the file; 0 when it cannot be opened; kReadBadBuffer for a bad buffer.
int buffer_read_from_file(char* buffer, int size, const std::string& path);
// Hands the tool's standard output (not its standard error) to `handler` line by line (pieces of at most 255
// characters). 0 when all lines were handled, the handler's non-zero result, or a negative error.
int parse_output_lines(LineHandler handler, void* context, const Argv& argv);
// The same over text already in hand.
int parse_text_lines(LineHandler handler, void* context, const std::string& text);
// The first line of a file without its newline: its length, kReadNoLine when there is none,
// kReadBadBuffer for a bad buffer.
int line_read_from_file(char* buffer, int size, const std::string& path);
// line_read_from_file of "<MTP dir>/<slot>/<name>" (StorageConfig.h).
int mtp_read_procfs(int slot, const char* name, char* buffer, int size);
// The USB device directory (ending in '/') behind /sys/block/<disk>/device.
bool get_dev_sys_path(const char* diskName, char* buffer, int size);
// AS_HD_DISK_TYPE of a device node ("/dev/" and a whole disk) or an MTP/PTP id.
int get_dev_connection_type(const char* device);
int trim_eol(char* text);
bool is_valid_utf8(const char* text);
bool copy_dir_name(char* destination, int size, const char* name);
bool is_playlist_file(const char* name);
int filter_old(const struct dirent* entry);

}  // namespace storage
