#pragma once

namespace hvkit {

// Element kinds of HVKit's supplementary views. Each value is the constant's own name, so
// the application and the renderer can spell them as text. The interface file that draws
// each one is named in HVCollectionViewController's registration.
inline constexpr const char* HVCollectionViewEntityHeaderView = "HVCollectionViewEntityHeaderView";
inline constexpr const char* HVCollectionViewActionSupplementaryView =
    "HVCollectionViewActionSupplementaryView";
inline constexpr const char* HVCollectionViewSingleActionHeaderView =
    "HVCollectionViewSingleActionHeaderView";
inline constexpr const char* HVCollectionViewSplitActionHeaderView =
    "HVCollectionViewSplitActionHeaderView";
inline constexpr const char* HVCollectionViewSecondaryActionSupplementaryView =
    "HVCollectionViewSecondaryActionSupplementaryView";

}  // namespace hvkit
