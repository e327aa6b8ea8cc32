#pragma once
// TImageList: named source pictures and an indexed sequence of destination images, each made of
// layers that show a rectangle of a source picture.

#include "platform/bitmap.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvane {

struct TImageListSource {
    std::string Name;
    // The picture at scale 1.
    TBitmap Bitmap;
};

struct TImageListLayer {
    // The source picture shown, by name and by its place among the sources (names may repeat).
    std::string Name;
    int SourceIndex = -1;
    // The rectangle of the source shown: left, top, right, bottom.
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TImageListDestination {
    std::vector<TImageListLayer> Layers;
};

class TImageList {
public:
    TImageListSource* AddSource(const std::string& AName);
    TImageListDestination* AddDestination();

    int SourceCount() const { return static_cast<int>(FSources.size()); }
    const TImageListSource* Source(int AIndex) const { return FSources.at(static_cast<size_t>(AIndex)).get(); }
    // The first source of that name, or none.
    const TImageListSource* SourceByName(const std::string& AName) const;
    // The number of destination images: the indexes a picture can be asked for.
    int Count() const { return static_cast<int>(FDestinations.size()); }
    const TImageListDestination& Destination(int AIndex) const { return FDestinations.at(static_cast<size_t>(AIndex)); }
    // The picture of destination image AIndex (its first layer's source), or none.
    const TBitmap* Bitmap(int AIndex) const;
    void Clear();

private:
    std::vector<std::unique_ptr<TImageListSource>> FSources;
    std::vector<TImageListDestination> FDestinations;
};

} // namespace tarvane
