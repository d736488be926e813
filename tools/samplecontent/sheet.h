#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>
#include <vector>

namespace Velkor::Sample {

// An animated resource in the making: frames of one size and the tracks over them.
struct Sheet {
  int frameWidth = 16;
  int frameHeight = 16;
  std::vector<Content::Image> frames;
  std::vector<Track> tracks;

  // A track showing the next frame only.
  void addFrame(const std::string& track, Content::Image frame);
  // Frames left to right in rows of 16, the order in which Animation steps through them.
  Content::Image image() const;
};

// A still picture as a resource of that name with default properties.
void AddPicture(const std::string& name, const Content::Image& picture, AtlasBuilder& atlas,
                Content::ResourcePack& pack);

// An animated resource of that name.
void AddSheet(const std::string& name, const Sheet& sheet, AtlasBuilder& atlas, Content::ResourcePack& pack);
// The same with the properties of the object it becomes.
void AddSheet(const std::string& name, const Sheet& sheet, const SurfaceProperty& property, AtlasBuilder& atlas,
              Content::ResourcePack& pack);

} // namespace Velkor::Sample
