#pragma once
// The embedded pictures the renderer draws, gathered so that one place names them
// (tests lay fixture pictures of the same sizes and guides in their place).
#include <array>
#include <cstdint>
#include <span>

namespace render {

using PictureBytes = std::span<const std::uint8_t>;

struct RendererPictures {
    PictureBytes AvatarFrame;
    PictureBytes TextBubbleLeft, TextBubbleRight;
    PictureBytes VoiceBubbleLeft, VoiceBubbleRight;
    PictureBytes NoticeBox;
    PictureBytes CardLeft, CardRight, RedPacketCardRight;
    PictureBytes TransferIcon, ReceivedIcon, RedPacketIcon, CardFooterLogo;
    PictureBytes PhotoMaskLeft, PhotoMaskRight, PhotoFrameLeft, PhotoFrameRight;
    PictureBytes TopBarGradient, BackArrowIcon, PersonIcon, InputBarPicture;
    std::array<PictureBytes, 5> SignalDots;       // 1..5 dots at index 0..4
    std::array<PictureBytes, 3> CarrierPictures;
    std::array<PictureBytes, 3> NetworkIcons;
    std::array<PictureBytes, 5> StatusIcons;      // bolt, location, alarm, rotation lock, round plus

    // The program's own pictures.
    static RendererPictures Embedded();
};

}  // namespace render
