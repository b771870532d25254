// Makes one benchmark folder: korvana-bench-gen FOLDER ENTRIES mixed|files [SEED]
//
// mixed: about 90 % files with extensions (mixed case, digits), 5 % sub-folders, 3 % hidden
//        entries, 1 % files without an extension, 1 % links (half to files, half to folders).
// files: regular files with extensions only.
// Every entry gets a random modification time. Names are unique, in no order, and about 5 %
// of them are not ASCII. The folder is built under a temporary name and renamed into place
// when complete, so an existing FOLDER is always a whole one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Kind { File, Folder, Hidden, HiddenFolder, NoExtension, LinkToFile, LinkToFolder };

struct Entry {
  Kind kind;
  std::string name;
  size_t target = 0;  // index of the linked entry
  time_t mtime = 0;
};

const char* const kWords[] = {
    "Holiday", "IMG",      "track",   "Clip",   "movie",  "DSC",     "Scan",    "report",
    "song",    "Lecture",  "episode", "VID",    "photo",  "Invoice", "backup",  "Mix",
    "draft",   "Notes",    "podcast", "Album",  "screen", "Sample",  "take",    "Concert",
    "Résumé",  "Ünïcode",  "Ångström","Café",   "写真",   "動画",    "音楽",    "Ελληνικά"};
constexpr size_t kAsciiWords = 24;  // the first ones; the rest are not ASCII

const char* const kExtensions[] = {
    "mp4", "MP4", "Mp4", "mkv", "avi", "mov", "M4V", "mp3", "MP3", "Mp3", "flac", "m4a", "ogg",
    "wav", "jpg", "JPG", "Jpg", "jpeg", "png", "PNG", "gif", "heic", "txt", "pdf", "PDF", "docx",
    "xlsx", "zip", "7z", "3gp", "mp2", "H264", "ac3", "m2ts", "ts", "mpeg4", "iso", "exe"};
const char* const kOmitted[] = {"dll", "DLL", "Dll"};
const char* const kSeparators[] = {"", " ", "_", "-", " - ", "."};  // "." last

void fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "korvana-bench-gen: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: %s FOLDER ENTRIES mixed|files [SEED]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const size_t count = std::strtoull(argv[2], nullptr, 10);
  const std::string shape = argv[3];
  const bool mixed = shape == "mixed";
  if (!mixed && shape != "files") {
    std::fprintf(stderr, "korvana-bench-gen: shape must be mixed or files\n");
    return 2;
  }
  std::mt19937_64 random(argc == 5 ? std::strtoull(argv[4], nullptr, 10) : 20240601u);
  auto below = [&](size_t n) { return size_t(random() % n); };

  // Kinds first, then a shuffled number for each name so that the names are unique and in no
  // particular order.
  std::vector<Entry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    Kind kind = Kind::File;
    if (mixed) {
      const size_t roll = below(1000);
      if (roll < 50) kind = Kind::Folder;
      else if (roll < 70) kind = Kind::Hidden;
      else if (roll < 80) kind = Kind::HiddenFolder;
      else if (roll < 90) kind = Kind::NoExtension;
      else if (roll < 95) kind = Kind::LinkToFile;
      else if (roll < 100) kind = Kind::LinkToFolder;
    }
    entries[i].kind = kind;
  }
  std::vector<size_t> numbers(count);
  std::iota(numbers.begin(), numbers.end(), size_t(0));
  std::shuffle(numbers.begin(), numbers.end(), random);

  std::vector<size_t> files, folders;
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    const bool ascii = below(100) >= 5;
    std::string name = kWords[ascii ? below(kAsciiWords)
                                    : kAsciiWords + below(std::size(kWords) - kAsciiWords)];
    // A name without an extension has no dot at all.
    name += kSeparators[below(std::size(kSeparators) - (e.kind == Kind::NoExtension ? 1 : 0))];
    std::string number = std::to_string(numbers[i]);
    const size_t width = 1 + below(6);
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    name += number;
    if (below(4) == 0) name += char((below(2) ? 'a' : 'A') + below(26));
    switch (e.kind) {
      case Kind::File:
      case Kind::LinkToFile:
        name += '.';
        name += below(100) < 2 ? kOmitted[below(std::size(kOmitted))]
                               : kExtensions[below(std::size(kExtensions))];
        break;
      case Kind::Hidden:
        name = "." + name + "." + kExtensions[below(std::size(kExtensions))];
        break;
      case Kind::HiddenFolder:
        name = "." + name;
        break;
      case Kind::Folder:
      case Kind::NoExtension:
      case Kind::LinkToFolder:
        break;
    }
    e.name = std::move(name);
    // Between 1975 and 2025; a few before 1980 rank as oldest of all.
    e.mtime = time_t(157766400) + time_t(below(size_t(1577836800)));
    if (e.kind == Kind::File || e.kind == Kind::NoExtension || e.kind == Kind::Hidden)
      files.push_back(i);
    if (e.kind == Kind::Folder || e.kind == Kind::HiddenFolder) folders.push_back(i);
  }
  for (Entry& e : entries) {
    if (e.kind == Kind::LinkToFile && !files.empty()) e.target = files[below(files.size())];
    if (e.kind == Kind::LinkToFolder && !folders.empty())
      e.target = folders[below(folders.size())];
  }

  const std::string building = folder + ".building";
  // A half-built folder from an interrupted run is thrown away.
  if (access(building.c_str(), F_OK) == 0) {
    const std::string remove = "rm -rf -- '" + building + "'";
    if (std::system(remove.c_str()) != 0) fail("cannot remove", building);
  }
  if (mkdir(building.c_str(), 0755) != 0) fail("cannot make", building);
  const int dir = open(building.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) fail("cannot open", building);

  for (const Entry& e : entries) {
    const char* name = e.name.c_str();
    switch (e.kind) {
      case Kind::Folder:
      case Kind::HiddenFolder:
        if (mkdirat(dir, name, 0755) != 0) fail("cannot make", e.name);
        break;
      case Kind::LinkToFile:
      case Kind::LinkToFolder: {
        const std::string& target = entries[e.target].name;
        if (symlinkat(target.c_str(), dir, name) != 0) fail("cannot link", e.name);
        break;
      }
      default: {
        const int fd = openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) fail("cannot make", e.name);
        close(fd);
        break;
      }
    }
    const timespec times[2] = {{e.mtime, 0}, {e.mtime, long(below(1000000000))}};
    if (utimensat(dir, name, times, AT_SYMLINK_NOFOLLOW) != 0) fail("cannot set time of", e.name);
  }
  close(dir);
  if (rename(building.c_str(), folder.c_str()) != 0) fail("cannot rename to", folder);
  std::printf("%s: %zu entries (%s)\n", folder.c_str(), count, shape.c_str());
  return 0;
}
