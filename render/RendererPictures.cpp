#include "render/RendererPictures.h"

#include "assets/Assets.h"

namespace render {

RendererPictures RendererPictures::Embedded() {
    RendererPictures p;
    p.AvatarFrame = assets::AvatarFrame();
    p.TextBubbleLeft = assets::TextBubbleLeft();
    p.TextBubbleRight = assets::TextBubbleRight();
    p.VoiceBubbleLeft = assets::VoiceBubbleLeft();
    p.VoiceBubbleRight = assets::VoiceBubbleRight();
    p.NoticeBox = assets::NoticeBox();
    p.CardLeft = assets::CardLeft();
    p.CardRight = assets::CardRight();
    p.RedPacketCardRight = assets::RedPacketCardRight();
    p.TransferIcon = assets::TransferIcon();
    p.ReceivedIcon = assets::ReceivedIcon();
    p.RedPacketIcon = assets::RedPacketIcon();
    p.CardFooterLogo = assets::CardFooterLogo();
    p.PhotoMaskLeft = assets::PhotoMaskLeft();
    p.PhotoMaskRight = assets::PhotoMaskRight();
    p.PhotoFrameLeft = assets::PhotoFrameLeft();
    p.PhotoFrameRight = assets::PhotoFrameRight();
    p.TopBarGradient = assets::TopBarGradient();
    p.BackArrowIcon = assets::BackArrowIcon();
    p.PersonIcon = assets::PersonIcon();
    p.InputBarPicture = assets::InputBarPicture();
    for (int i = 0; i < 5; ++i) p.SignalDots[i] = assets::SignalDots(i + 1);
    for (int i = 0; i < 3; ++i) p.CarrierPictures[i] = assets::CarrierPictures(i);
    for (int i = 0; i < 3; ++i) p.NetworkIcons[i] = assets::NetworkIcons(i);
    for (int i = 0; i < 5; ++i) p.StatusIcons[i] = assets::StatusIcons(i);
    return p;
}

}  // namespace render
