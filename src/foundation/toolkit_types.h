#pragma once

namespace Mitosa::Tools {

/// Makes the toolkit's scene components and settings known to templates: sorters, pools, touch areas, grids,
/// shader parameters, spinners, frame-rate monitors and the editor's data.
void RegisterToolkitTypes();

}  // namespace Mitosa::Tools
