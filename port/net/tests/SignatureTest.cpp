/*
 * Signs texts with freshly made key pairs and checks that verification accepts the untouched text,
 * signature and public key, and answers false once one of them changes or has another length.
 */
#include "port/net/Signature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Signature, SignedTextVerifiesWithItsKeyOnly)
{
    const port::SignatureKeyPair pair = port::MakeSignatureKeyPair();
    const port::SignatureKeyPair other = port::MakeSignatureKeyPair();
    ASSERT_EQ(pair.publicKey.size(), port::kSignaturePublicKeyBytes);
    ASSERT_NE(pair.publicKey, other.publicKey);
    // The explicit length carries the text past its NUL byte, where a plain C string would end
    // after 40 bytes, so signing must go by length.
    const std::string text("SCRIPT\tVERS=1.0\r\nALERT\tMESSAGE=Bonjour\r\n\0end", 43);
    const std::string signature = port::SignDetached(text, pair.secretKey);
    ASSERT_EQ(signature.size(), port::kSignatureBytes);

    EXPECT_TRUE(port::VerifyDetachedSignature(text, signature, pair.publicKey));
    EXPECT_FALSE(port::VerifyDetachedSignature(text, signature, other.publicKey));
}

TEST(Signature, AnyChangedByteOrWrongLengthFails)
{
    const port::SignatureKeyPair pair = port::MakeSignatureKeyPair();
    const std::string text = "BEEP\r\n";
    const std::string signature = port::SignDetached(text, pair.secretKey);

    std::string flippedText = text;
    flippedText[0] ^= 1;
    std::string flippedSignature = signature;
    // One flipped bit in the middle of the signature is enough to refuse it, as one flipped bit of
    // the text is.
    flippedSignature[10] ^= 0x80;
    EXPECT_FALSE(port::VerifyDetachedSignature(flippedText, signature, pair.publicKey));
    EXPECT_FALSE(port::VerifyDetachedSignature(text, flippedSignature, pair.publicKey));
    EXPECT_FALSE(port::VerifyDetachedSignature(text + "\n", signature, pair.publicKey));
    EXPECT_FALSE(port::VerifyDetachedSignature(text, signature.substr(0, 63), pair.publicKey));
    EXPECT_FALSE(port::VerifyDetachedSignature(text, signature, pair.publicKey.substr(0, 31)));
    EXPECT_FALSE(port::VerifyDetachedSignature(text, signature, ""));
    // A secret key short of its first byte gives an empty signature, which is how SignDetached
    // reports failure here.
    EXPECT_TRUE(port::SignDetached(text, pair.secretKey.substr(1)).empty());
}

} // namespace
