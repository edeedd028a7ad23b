#pragma once
// Private-profile (INI) access with the exact behaviour the data files rely on:
// case-insensitive section and key names, trimmed values, the 255-character cut,
// the leading-integer parse, replace in place, append at the end of a section,
// a new section at the end of the file, creation of missing files and sections.
//
// Every write replaces the file atomically (temporary file in the same folder,
// flushed, renamed over the old one, permissions kept). A failed write is silent
// and leaves the file on disk untouched. Reads are served from a parsed cache,
// revalidated by identity, size and time stamps; the text read from disk is compared
// again only when the file may have changed within one tick of the file clock. After
// a write the cache holds what was written and the new file's stamp, so reads open
// nothing until another writer changes the file (on a coarse file clock, an in-place
// rewrite of the same size within the clock tick of our write can go unseen).
//
// A file larger than kIniMaxFileBytes counts as unreadable (reads give nothing, writes
// refuse to replace it); so does any file while memory runs out. Nothing here throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelda {

/// 16 MiB: far above any real settings file, low enough that a hostile one cannot
/// exhaust memory.
inline constexpr std::size_t kIniMaxFileBytes = std::size_t{16} << 20;

/// The value of key in section, cut to 255 characters (IniCut255); "" when the file,
/// section or key is missing. Of duplicate sections or keys the first one counts.
std::string IniGetString(const std::string& file, const std::string& section,
                         const std::string& key);

/// The value's leading decimal integer (optional minus, then digits); 0 when missing
/// or not a number ("True" reads 0, "12ab" reads 12). Out-of-range values saturate to
/// the 32-bit range.
std::int32_t IniGetInt(const std::string& file, const std::string& section, const std::string& key);

/// Writes key=value into section; creates the file and section when missing.
/// A value cannot span lines: it is written up to its first CR, LF or NUL.
/// Returns false when the write failed (callers may ignore it: failures are silent
/// to the user); a file that exists but cannot be read is never replaced, and no
/// write makes a file larger than kIniMaxFileBytes.
bool IniPutString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

/// The section's key=value lines in file order, each as the raw text of the line
/// with blanks around key and value removed ("key=value"). Empty for a missing file
/// or section.
std::vector<std::string> IniGetSection(const std::string& file, const std::string& section);

/// Many writes to one file, committed with a single atomic write. The resulting
/// file is byte for byte what the same IniPutString calls made one by one give.
class IniBatch {
  public:
    explicit IniBatch(std::string file);
    ~IniBatch();  // commits if not yet committed
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    void Put(const std::string& section, const std::string& key, const std::string& value);
    /// Writes the file once; returns false when the write failed.
    bool Commit();
    /// The same, but a file that does not exist yet is written by a thread while
    /// this returns (true): reads through this layer see its text at once, and it
    /// appears on disk complete, after its data is on the disk. For files made from
    /// defaults, whose write need not hold up the program (the first start).
    bool CommitNewFile();
    /// CommitNewFile for a file of defaults that the program runs on whether or not
    /// they reach the disk: when no file is at the path and it cannot be written, its
    /// text is kept in memory for the rest of the run (IniKeptInMemory). False then.
    bool CommitNewFileOrKeep();

  private:
    enum class Mode { Now, Later, LaterOrKeep };
    bool Write(Mode mode);
    struct Impl;
    Impl* impl_;
};

/// Whether file is a text kept in memory only: a CommitNewFileOrKeep could not write
/// it, and no file has been at the path since. Reads through this layer give that text;
/// a write creates the file with it when it can, and changes the text in memory when it
/// cannot (returning false). Once a file appears at the path, that file is read.
bool IniKeptInMemory(const std::string& file);

/// The name rules of sections and keys, which readers of IniGetSection's lines share:
/// a name is its text up to the first NUL without the blanks (space, tab) around it,
/// and ASCII letters compare without regard to case (IniFoldCase of each byte).
inline std::string_view IniTrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
inline std::string_view IniName(std::string_view name) {
    return IniTrimBlanks(name.substr(0, name.find('\0')));
}
inline char IniFoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The cut IniGetString applies: up to the first NUL, then at most 255 bytes,
/// shortened further so that a valid UTF-8 character is never split.
std::string_view IniCut255(std::string_view value);

/// The leading-integer rule of IniGetInt on any text: blanks, an optional minus,
/// digits; saturates to the 32-bit range; 0 when no digit leads.
std::int32_t IniParseInt(std::string_view text);

/// Drops the parsed-file cache (tests use it to prove results equal re-reading).
void IniClearCache();

/// How many times a file's content has been read from disk since the program
/// started (tests use it to show what the cache saves).
std::uint64_t IniFileReads();

/// On by default. Off (fuzzing only) skips the flushes to disk: every write is
/// still atomic for other readers, but no longer survives a power loss.
void IniSetDurableWrites(bool on);

/// The text of one INI file in memory, read and written by the rules of the file
/// functions above: GetString, GetInt and GetSection answer what IniGetString,
/// IniGetInt and IniGetSection give for a file holding Text(), and Put changes the
/// text as IniPutString changes the file. A text longer than kIniMaxFileBytes reads
/// as empty. Should memory run out, the text becomes empty and Put returns false.
class IniText {
  public:
    explicit IniText(std::string_view text = {});
    ~IniText();
    IniText(IniText&&) noexcept;
    IniText& operator=(IniText&&) noexcept;

    std::string GetString(std::string_view section, std::string_view key) const;
    std::int32_t GetInt(std::string_view section, std::string_view key) const;
    std::vector<std::string> GetSection(std::string_view section) const;
    /// False, and the text unchanged, when the text would grow past kIniMaxFileBytes.
    bool Put(std::string_view section, std::string_view key, std::string_view value);
    std::string Text() const;
    /// Text().size(), without building the text.
    std::size_t Size() const;

  private:
    struct Impl;
    template <class F, class R>
    R Guard(R failed, F&& f) const;
    mutable std::unique_ptr<Impl> impl_;
};

}  // namespace quelda
