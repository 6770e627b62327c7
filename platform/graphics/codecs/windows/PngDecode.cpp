#include <windows.h>
// After windows.h, which it needs.
#include <wincodec.h>

#include "platform/backend/windows/SystemLibrary.h"
#include "platform/graphics/codecs/PngImage.h"

namespace {

// Releases a COM interface when it goes.
template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  T** Out() { return &p_; }

 private:
  T* p_ = nullptr;
};

// COM and the imaging component are loaded at the first PNG picture: most discs have none.
struct ImagingCalls {
  decltype(&CoInitializeEx) initialize = nullptr;
  decltype(&CoUninitialize) uninitialize = nullptr;
  decltype(&CoCreateInstance) createInstance = nullptr;
  decltype(&WICConvertBitmapSource) convert = nullptr;
  bool Usable() const { return initialize && uninitialize && createInstance && convert; }
};

const ImagingCalls& Imaging() {
  static const ImagingCalls calls = [] {
    ImagingCalls found;
    const HMODULE com = LoadSystemLibrary("ole32.dll");
    const HMODULE codecs = LoadSystemLibrary("windowscodecs.dll");
    if (!com || !codecs) return found;
    FindFunction(com, "CoInitializeEx", found.initialize);
    FindFunction(com, "CoUninitialize", found.uninitialize);
    FindFunction(com, "CoCreateInstance", found.createInstance);
    FindFunction(codecs, "WICConvertBitmapSource", found.convert);
    return found;
  }();
  return calls;
}

// COM for this thread while a picture is decoded: joined when the thread has it already in
// either model, set up and taken down again otherwise.
class ComApartment {
 public:
  ComApartment() : result_(Imaging().initialize(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) Imaging().uninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

std::optional<PixelImage> DecodePng(std::span<const std::uint8_t> data) {
  // The header chunk comes first; its size is checked before the decoder is asked for pixels.
  constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
  if (!HasPngSignature(data) || data.size() < kHeaderEnd || data.size() > 0xFFFFFFFFu)
    return std::nullopt;
  const std::uint32_t width = ReadBigEndian32(&data[16]), height = ReadBigEndian32(&data[20]);
  if (width == 0 || height == 0 || !PngSizeAllowed(width, height, data.size())) return std::nullopt;

  if (!Imaging().Usable()) return std::nullopt;
  const ComApartment apartment;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICBitmapSource> converted;
  UINT frameWidth = 0, frameHeight = 0;
  if (!apartment.Usable() ||
      FAILED(Imaging().createInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.Out()))) ||
      FAILED(factory->CreateStream(stream.Out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data.data()),
                                          static_cast<DWORD>(data.size()))) ||
      FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.Out())) ||
      FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder->GetFrame(0, frame.Out())) ||
      FAILED(frame->GetSize(&frameWidth, &frameHeight)) || frameWidth != width ||
      frameHeight != height ||
      FAILED(Imaging().convert(GUID_WICPixelFormat32bppPBGRA, frame.Get(), converted.Out())))
    return std::nullopt;
  // Premultiplied blue, green, red, alpha bytes: the little-endian ARGB word we keep.
  PixelImage image(static_cast<int>(width), static_cast<int>(height), PixelFormat::Argb32);
  if (FAILED(converted->CopyPixels(nullptr, static_cast<UINT>(image.Stride()),
                                   static_cast<UINT>(image.PixelCount() * 4),
                                   reinterpret_cast<BYTE*>(image.Data()))))
    return std::nullopt;
  return image;
}
