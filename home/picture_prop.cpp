/*
 * Stacks one sprite per picture in the same place and shows one at a time, the first to begin
 * with; act switches by name.
 */
#include "home/picture_prop.hpp"

#include "engine/scene/sprite.hpp"

namespace ff {

// A dune at dusk, the camp's first night, and the foxfire in a jar.
const std::vector<std::string> PictureProp::pictures{"dunes", "campfire", "foxfire"};

PictureProp::PictureProp() {
    name = "picture";
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The index picks the frame, so the order of pictures must match the sheet's columns.
        make_child<eng::Sprite>({
            .name = pictures[i],
            .texture = "art/home/pictures.svg",
            .hframes = static_cast<int>(pictures.size()),
            .frame = static_cast<int>(i),
            .size = {150, 110},
            .visible = i == 0,
        });
    }
}

void PictureProp::act(const std::string& picture_name) {
    // A name that matches no picture hides them all.
    for (auto& c : children()) c->visible = c->name == picture_name;
}

eng::Sprite* PictureProp::picture(const std::string& picture_name) const {
    return static_cast<eng::Sprite*>(find(picture_name));
}

}  // namespace ff
