// SPDX-License-Identifier: MIT
// The window icon, drawn here: a quill over a written page.
#pragma once

#include <QIcon>
#include <QImage>

namespace qm::resources {

// The icon at 16, 24, 32, 48, 64 and 128 pixels.
QIcon QuillmarkIcon();
// One size of it, on a transparent ground.
QImage QuillmarkImage(int size);

} // namespace qm::resources
