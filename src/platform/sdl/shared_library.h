#pragma once

#include <initializer_list>
#include <string>

namespace platform::sdl {

/// A library loaded at run time. The SDL companions that only some runs need (the mixer once
/// there is a device to play on, the image library for PNG files) are loaded this way, so that
/// their own dependencies stay out of the start-up of every other run.
class SharedLibrary {
public:
    /// Tries the names in order; IsLoaded tells whether one loaded.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    /// Why nothing loaded.
    const std::string& GetError() const { return error_; }

    /// Sets `function` to the library's function of that name; false when it has none.
    template <class Function>
    bool Find(const char* name, Function*& function) const {
        function = reinterpret_cast<Function*>(FindSymbol(name));
        return function != nullptr;
    }

private:
    void* FindSymbol(const char* name) const;

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform::sdl
