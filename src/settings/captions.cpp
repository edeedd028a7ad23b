#include "settings/captions.h"

#include <algorithm>
#include <utility>

#include "settings/ini.h"

namespace quelda {

namespace {

using fileio::State;

// The sections a caption.ini can hold: tool-window and message texts, menu items,
// the options dialog, the command names.
constexpr const char* kKnownSections[] = {"TOOLTIP", "MENU", "OPTION", "KEY"};

// A change this close (seconds) to one of a file's time stamps may leave the stamps as
// they were: file times advance in clock ticks of a few milliseconds, so two writes of
// the same size within one tick look alike.
constexpr double kRacyWindowSeconds = 0.1;

// Whether the file may have changed since its content was read at `verified` without
// its stamp showing it: only a change within a clock tick of the stamp's times can.
bool MayHaveChangedUnseen(const fileio::Stamp& stamp, const fileio::FileTime& verified,
                          const fileio::FileTime& now) {
    const auto near = [&](const fileio::FileTime& t) {
        const double a = fileio::SecondsBetween(t, verified);
        const double b = fileio::SecondsBetween(t, now);
        // The clock may have been set back: take the span either way round.
        return std::min(a, b) < kRacyWindowSeconds && std::max(a, b) > -kRacyWindowSeconds;
    };
    return near(stamp.modified) || near(stamp.changed);
}

}  // namespace

Captions Captions::Load(const std::string& folder) {
    CaptionFile file(folder);
    return file.Current();
}

std::string Captions::Text(std::string_view section, std::string_view key,
                           std::string_view builtIn) const {
    if (!file_) return std::string(builtIn);
    std::string text = file_->GetString(section, key);
    if (translation_ && text.empty()) return std::string(builtIn);
    return text;
}

std::vector<std::string> Captions::Texts(std::string_view section, std::string_view prefix,
                                         const std::vector<std::string>& builtIn) const {
    if (!file_) return builtIn;
    std::vector<std::string> texts;
    texts.reserve(builtIn.size());
    std::string key(prefix);
    for (std::size_t i = 0; i < builtIn.size(); ++i) {
        key.resize(prefix.size());
        key += std::to_string(i);
        texts.push_back(Text(section, key, builtIn[i]));
    }
    return texts;
}

CaptionFile::CaptionFile(std::string folder) : path_(std::move(folder) + "caption.ini") {}

CaptionFile::CaptionFile(std::string folder, std::string translationPath)
    : CaptionFile(std::move(folder)) {
    if (!translationPath.empty())
        fallback_.reset(new CaptionFile(Path{std::move(translationPath)}, true));
}

CaptionFile::CaptionFile(Path path, bool translation)
    : path_(std::move(path.path)), translation_(translation) {}

CaptionFile::~CaptionFile() = default;
CaptionFile::CaptionFile(CaptionFile&&) noexcept = default;
CaptionFile& CaptionFile::operator=(CaptionFile&&) noexcept = default;

const Captions& CaptionFile::Current() {
    const Captions& own = Look();
    if (own.InUse() || !fallback_) return own;
    const Captions& translated = fallback_->Look();
    if (!translated.InUse()) return own;
    combined_ = translated;
    // The user is still told of a caption.ini of theirs that is of no use.
    combined_.ignored_ = own.ignored_;
    return combined_;
}

const Captions& CaptionFile::Look() {
    const std::string& path = path_;
    fileio::Stamp stamp;
    // Stat never opens the path, so a FIFO named caption.ini cannot block.
    const State state = fileio::Stat(path, stamp);
    if (known_ && state == state_ && (state != State::Present || stamp == stamp_) &&
        !(contentRead_ && MayHaveChangedUnseen(stamp_, verified_, fileio::Now())))
        return captions_;
    known_ = true;
    state_ = state;
    stamp_ = stamp;
    if (state != State::Present) {
        Forget(state == State::Unreadable);
        return captions_;
    }
    std::string text;
    verified_ = fileio::Now();
    ++reads_;
    fileio::Stamp read;
    // A file over the INI size limit counts as unreadable, as the INI reader has it.
    if (stamp.size > kIniMaxFileBytes || fileio::ReadWhole(path, text, read) != State::Present ||
        text.size() > kIniMaxFileBytes) {
        // A regular file that cannot be read: every section empty, so not in use. Its
        // stamp (from the look above) tells when it changes.
        Forget(true);
        return captions_;
    }
    stamp_ = read;                                        // describes what was read
    if (contentRead_ && text == text_) return captions_;  // rewritten as it was
    contentRead_ = true;
    text_ = std::move(text);
    auto file = std::make_shared<const IniText>(text_);
    // A known section counts only with at least one key: a bare header would blank
    // every text just as a file without it does.
    const bool used = std::any_of(std::begin(kKnownSections), std::end(kKnownSections),
                                  [&](const char* s) { return !file->GetSection(s).empty(); });
    captions_ = Captions();
    if (used) {
        captions_.file_ = std::move(file);
        captions_.translation_ = translation_;
    } else {
        captions_.ignored_ = !translation_;
    }
    return captions_;
}

void CaptionFile::Forget(bool ignored) {
    contentRead_ = false;
    text_.clear();
    captions_ = Captions();
    // A shipped translation that cannot be used is not the user's to fix.
    captions_.ignored_ = ignored && !translation_;
}

}  // namespace quelda
