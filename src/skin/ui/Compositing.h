#pragma once
// Whether windows can be see-through here: a Wayland compositor always blends them; on X11 only while a
// compositing manager runs. Where they cannot, see-through parts of a window come out black, so the
// window cuts its shape with a mask instead.

namespace kqm::skin {

[[nodiscard]] bool desktopComposites();

}  // namespace kqm::skin
