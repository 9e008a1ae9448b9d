/*
 * Makes, in memory, a self-signed authority and one server certificate for each way in which a
 * client may accept or refuse a server. All of them go through issue, which fills in, extends and
 * signs an X509 object; pem then turns the results into text. The authority has to exist first,
 * because its key signs the others and its name and key identifier are copied into them. The
 * finished map is built once and only read afterwards.
 */
#include "Transport/Certificates.h"

#include "Support/Random.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace standin {
namespace {

// The deleter is the type of a captureless lambda, so unique_ptr can create it by itself and each
// alias needs only the matching OpenSSL free function.
template <typename Type, auto release>
using Owned = std::unique_ptr<Type, decltype([](Type *object) { release(object); })>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Certificate = Owned<X509, X509_free>;
using Extensions = std::vector<std::pair<int, const char *>>;

constexpr long secondsPerDay = 24L * 60 * 60;
constexpr long lifetimeDays = 30;

struct Identity {
    Key key;
    Certificate certificate;
};

void require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("Could not make the stand-in's certificates.");
}

/// In days from now.
struct Validity {
    // Starting a day back keeps a certificate valid for a client whose clock is a little behind.
    long from = -1, until = lifetimeDays;
};

/// Signed by `issuer`, or by itself when there is none.
Identity issue(
    const std::string &name, const Extensions &extensions, const Identity *issuer = nullptr, Validity validity = {})
{
    Identity identity{Key(EVP_EC_gen("P-256")), Certificate(X509_new())};
    require(identity.key && identity.certificate);
    // For an authority this refers to the identity being built, so its key and subject name must
    // be in place before they are read through signer.
    const Identity &signer = issuer ? *issuer : identity;
    X509 *certificate = identity.certificate.get();

    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), issuer ? 2 : 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), validity.from * secondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), validity.until * secondsPerDay);
    X509_set_pubkey(certificate, identity.key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
        reinterpret_cast<const unsigned char *>(name.c_str()), -1, -1, 0);
    // Comes after the subject name is set: a self-signed certificate copies its own.
    X509_set_issuer_name(certificate, X509_get_subject_name(signer.certificate.get()));

    X509V3_CTX context{};
    // Gives the extension code both certificates: "hash" digests the subject's public key, and
    // "keyid" copies the key identifier from the issuer.
    X509V3_set_ctx(&context, signer.certificate.get(), certificate, nullptr, nullptr, 0);
    for (const auto &[kind, value] : extensions) {
        const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, kind, value));
        // X509_add_ext stores a copy, so the extension is still freed here; -1 appends it.
        require(extension && X509_add_ext(certificate, extension.get(), -1));
    }
    // Signing comes last, since the signature covers every field set above. The result is the
    // signature's length, and 0 means failure.
    require(X509_sign(certificate, signer.key.get(), EVP_sha256()) > 0);
    return identity;
}

/// The text that one of the `PEM_write_bio` functions produces.
std::string pem(auto write, auto... arguments)
{
    const Owned<BIO, BIO_free> memory(BIO_new(BIO_s_mem()));
    require(memory && write(memory.get(), arguments...));
    char *text = nullptr;
    // The text points into the BIO's own memory, so the return value copies it before the BIO is
    // freed. It has no terminating zero to rely on, hence the length.
    const long length = BIO_get_mem_data(memory.get(), &text);
    return {text, static_cast<std::size_t>(length)};
}

Identity authorityNamed(const std::string &name)
{
    // A browser refuses a second certificate with a known issuer and serial number, so each authority has its own name.
    return issue(name + " " + newId(),
        {
            {NID_basic_constraints, "critical,CA:TRUE"},
            {NID_key_usage, "critical,keyCertSign"},
            {NID_subject_key_identifier, "hash"},
        });
}

// The common name is the same for every server; clients compare the host with the addresses in the
// alternative name.
Identity serverCertificate(const Identity &issuer, const char *addresses, Validity validity = {})
{
    return issue("localhost",
        {
            {NID_subject_alt_name, addresses},
            {NID_ext_key_usage, "serverAuth"},
            {NID_authority_key_identifier, "keyid"},
        },
        &issuer, validity);
}

using CertificatesByKind = std::map<ServerCertificate, Certificates>;

CertificatesByKind makeCertificates()
{
    constexpr const char *loopback = "DNS:localhost,IP:127.0.0.1";
    const Identity authority = authorityNamed("Quorvanta stand-in");
    // The expired one was valid from 30 days ago until yesterday, and the one that is not yet
    // valid starts tomorrow. The last is signed by a second authority that exists only for this
    // call.
    const std::pair<ServerCertificate, Identity> servers[]{
        {ServerCertificate::valid, serverCertificate(authority, loopback)},
        {ServerCertificate::expired, serverCertificate(authority, loopback, {.from = -30, .until = -1})},
        {ServerCertificate::notYetValid, serverCertificate(authority, loopback, {.from = 1, .until = 30})},
        {ServerCertificate::otherHost, serverCertificate(authority, "DNS:elsewhere.example")},
        {ServerCertificate::unknownAuthority, serverCertificate(authorityNamed("Unknown authority"), loopback)},
    };
    CertificatesByKind made;
    for (const auto &[kind, server] : servers) {
        // The first authority is handed out for every kind, so a client that trusts it still
        // refuses the server signed by the other. The key is written without a cipher and needs no
        // password.
        made[kind] = {
            .authority = pem(PEM_write_bio_X509, authority.certificate.get()),
            .server = pem(PEM_write_bio_X509, server.certificate.get()),
            .serverKey = pem(PEM_write_bio_PrivateKey, server.key.get(), nullptr, nullptr, 0, nullptr, nullptr),
        };
    }
    return made;
}

} // namespace

const Certificates &certificates(ServerCertificate kind)
{
    // Initialised once, even when several threads arrive together. If making them throws, the next
    // call tries again.
    static const CertificatesByKind made = makeCertificates();
    return made.at(kind);
}

} // namespace standin
