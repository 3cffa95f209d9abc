#pragma once
// Mixer on the SDL audio device: sound players by name, music tracks, buses.
namespace eng {

class Audio {
public:
    // Opens the device (the dummy driver when headless). False leaves the game silent.
    bool open();
    void close();
};

Audio& audio();

}  // namespace eng
