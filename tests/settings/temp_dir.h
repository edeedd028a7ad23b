#pragma once
// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes. Paths handed out are absolute.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quelda::testing {

class TempDir {
  public:
    /// Private to this user (mode 0700 where files have one), as mkdtemp makes it;
    /// the standard library alone, so that the tests build on every system.
    TempDir() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device entropy;
        std::mt19937_64 random((std::uint64_t{entropy()} << 32) ^ entropy());
        const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = "quelda-settings-";
            for (int i = 0; i < 6; ++i) name += digits[random() % (sizeof digits - 1)];
            std::error_code ec;
            if (std::filesystem::create_directory(base / name, ec)) {
                path_ = base / name;
                std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, ec);
                if (ec) std::abort();
                return;
            }
        }
        std::abort();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder with one trailing "/", as AppDir gives it.
    std::string Dir() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    /// The file's bytes; nullopt when it cannot be opened.
    std::optional<std::string> Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    /// Names of everything in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace quelda::testing
