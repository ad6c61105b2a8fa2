#pragma once

#include <memory>

// Lets others tell whether an object still exists without touching it. The object carries a
// token; a watcher holds the weak reference that `watch` hands out, which expires when the
// object is destroyed. A copied or assigned object keeps a life of its own: the token is
// never copied.
class MLifeToken
{
public:
    MLifeToken() = default;
    MLifeToken(const MLifeToken&) noexcept { }
    MLifeToken& operator=(const MLifeToken&) noexcept { return *this; }

    std::weak_ptr<const void> watch() const
    {
        // Made on first use, so objects nobody watches pay for one null pointer only: every
        // drawn element carries a token, and few are ever watched.
        if (!m_alive)
            m_alive = std::make_unique<std::shared_ptr<const char>>(std::make_shared<const char>('\0'));
        return *m_alive;
    }

private:
    mutable std::unique_ptr<std::shared_ptr<const char>> m_alive;
};
