#pragma once

namespace torvane {

// The file, line and function a call was made from, taken as a defaulted argument
// (`CallSite where = CallSite::current()`). std::source_location does the same, but Debian's
// clang 14 cannot compile it against GCC's standard library.
class CallSite
{
public:
    static constexpr CallSite current(const char *file = __builtin_FILE(),
        unsigned line = __builtin_LINE(), const char *function = __builtin_FUNCTION()) noexcept
    {
        return CallSite(file, line, function);
    }

    constexpr const char *file_name() const noexcept { return m_file; }
    constexpr unsigned line() const noexcept { return m_line; }
    constexpr const char *function_name() const noexcept { return m_function; }

private:
    constexpr CallSite(const char *file, unsigned line, const char *function) noexcept
        : m_file(file)
        , m_line(line)
        , m_function(function)
    { }

    const char *m_file;
    unsigned m_line;
    const char *m_function;
};

} // namespace torvane
