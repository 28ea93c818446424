#pragma once

#include "platform/workspace.h"

namespace rl {

class DesktopWorkspace final : public Workspace {
public:
    void openFile(const QString& path) override;
    void beep() override;
};

} // namespace rl
