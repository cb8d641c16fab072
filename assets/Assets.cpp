#include "assets/Assets.h"

namespace {

struct Blob {
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

assets::Bytes At(const Blob* table, std::uint32_t count, int index) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= count) return {};
    return {table[index].begin, table[index].end};
}

}  // namespace

// The tables come from the generated AssetBlobs.cpp.
#define ASSET(name)                                                      \
    extern "C" const Blob chatshot_asset_##name[];                      \
    extern "C" const std::uint32_t chatshot_asset_##name##_count;

ASSET(AvatarFrame)
ASSET(TextBubbleLeft)
ASSET(TextBubbleRight)
ASSET(VoiceBubbleLeft)
ASSET(VoiceBubbleRight)
ASSET(NoticeBox)
ASSET(CardLeft)
ASSET(CardRight)
ASSET(RedPacketCardRight)
ASSET(TransferIcon)
ASSET(ReceivedIcon)
ASSET(RedPacketIcon)
ASSET(CardFooterLogo)
ASSET(PhotoMaskLeft)
ASSET(PhotoMaskRight)
ASSET(PhotoFrameLeft)
ASSET(PhotoFrameRight)
ASSET(TopBarGradient)
ASSET(BackArrowIcon)
ASSET(PersonIcon)
ASSET(InputBarPicture)
ASSET(SignalDots)
ASSET(CarrierPictures)
ASSET(NetworkIcons)
ASSET(StatusIcons)
ASSET(BatteryStripPlain)
ASSET(BatteryStripCharging)
ASSET(DigitFontRegular)
ASSET(DigitFontBold)
ASSET(DigitFontThin)
ASSET(DefaultAvatarLeft)
ASSET(DefaultAvatarRight)
ASSET(CaptureCursor)
ASSET(CaptureCancelPicture)
ASSET(CaptureConfirmPicture)
ASSET(EmojiPickerStripE)
ASSET(EmojiPickerStripQ)

#define ONE(name) \
    Bytes name() { return At(chatshot_asset_##name, chatshot_asset_##name##_count, 0); }
#define INDEXED(name, first) \
    Bytes name(int i) { return At(chatshot_asset_##name, chatshot_asset_##name##_count, i - (first)); }

namespace assets {

ONE(AvatarFrame)
ONE(TextBubbleLeft)
ONE(TextBubbleRight)
ONE(VoiceBubbleLeft)
ONE(VoiceBubbleRight)
ONE(NoticeBox)
ONE(CardLeft)
ONE(CardRight)
ONE(RedPacketCardRight)
ONE(TransferIcon)
ONE(ReceivedIcon)
ONE(RedPacketIcon)
ONE(CardFooterLogo)
ONE(PhotoMaskLeft)
ONE(PhotoMaskRight)
ONE(PhotoFrameLeft)
ONE(PhotoFrameRight)
ONE(TopBarGradient)
ONE(BackArrowIcon)
ONE(PersonIcon)
ONE(InputBarPicture)
INDEXED(SignalDots, 1)
INDEXED(CarrierPictures, 0)
INDEXED(NetworkIcons, 0)
INDEXED(StatusIcons, 0)
ONE(BatteryStripPlain)
ONE(BatteryStripCharging)
ONE(DigitFontRegular)
ONE(DigitFontBold)
ONE(DigitFontThin)
ONE(DefaultAvatarLeft)
ONE(DefaultAvatarRight)
ONE(CaptureCursor)
ONE(CaptureCancelPicture)
ONE(CaptureConfirmPicture)

int EmojiPickerListSize(int set) {
    // As many cells as the strip is wide: its PNG header holds the width, big-endian.
    const Bytes strip = EmojiPickerStrip(set);
    if (strip.size() < 24) return 0;
    const std::uint32_t width = std::uint32_t{strip[16]} << 24 | std::uint32_t{strip[17]} << 16 |
                                std::uint32_t{strip[18]} << 8 | strip[19];
    return static_cast<int>(width / kEmojiPickerCellSize);
}

Bytes EmojiPickerStrip(int set) {
    if (set == 0) return At(chatshot_asset_EmojiPickerStripE, chatshot_asset_EmojiPickerStripE_count, 0);
    if (set == 1) return At(chatshot_asset_EmojiPickerStripQ, chatshot_asset_EmojiPickerStripQ_count, 0);
    return {};
}

}  // namespace assets
