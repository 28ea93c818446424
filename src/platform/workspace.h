#pragma once

#include <QString>

namespace rl {

// The desktop's "open with default application" and alert sound; replaced by a recorder in tests.
class Workspace {
public:
    virtual ~Workspace() = default;
    virtual void openFile(const QString& path) = 0;
    virtual void beep() = 0;
};

} // namespace rl
