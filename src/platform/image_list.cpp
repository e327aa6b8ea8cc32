/*
 * Sources sit behind unique pointers, so a pointer from AddSource stays valid as more sources are
 * added. Destinations sit directly in a vector, so a pointer from AddDestination holds only until
 * the next AddDestination or Clear. Bitmap resolves an index through the first layer of that
 * destination.
 */
#include "platform/image_list.h"

namespace tarvane {

TImageListSource* TImageList::AddSource(const std::string& AName) {
    FSources.push_back(std::make_unique<TImageListSource>());
    FSources.back()->Name = AName;
    return FSources.back().get();
}

TImageListDestination* TImageList::AddDestination() {
    FDestinations.emplace_back();
    return &FDestinations.back();
}

const TImageListSource* TImageList::SourceByName(const std::string& AName) const {
    for (const auto& source : FSources)
        if (source->Name == AName)
            return source.get();
    return nullptr;
}

const TBitmap* TImageList::Bitmap(int AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    const TImageListDestination& destination = FDestinations[static_cast<size_t>(AIndex)];
    if (destination.Layers.empty())
        return nullptr;
    const TImageListLayer& layer = destination.Layers.front();
    // The stored index wins when it is in range, since names may repeat; otherwise the layer's
    // name picks the first source with that name.
    if (layer.SourceIndex >= 0 && layer.SourceIndex < SourceCount())
        return &FSources[static_cast<size_t>(layer.SourceIndex)]->Bitmap;
    const TImageListSource* source = SourceByName(layer.Name);
    return source ? &source->Bitmap : nullptr;
}

void TImageList::Clear() {
    FSources.clear();
    FDestinations.clear();
}

} // namespace tarvane
