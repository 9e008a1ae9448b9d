/*
 * Runs a local server for the Quorvanta API as a command-line process. The words of the command
 * line become options for the server, and the server's address and certificate authority go out
 * again as files that other programs read. The files are written once the server object exists,
 * and the one that names the others' settings comes last. The main thread then sleeps until a
 * signal to end arrives, removes the settings and authority files and lets the server go.
 */
#include "standin/Server.h"

#include <charconv>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view usage =
    R"(Usage: quorvanta-standin [--sample-data] [--language zh|en] [--port N] [--store FOLDER]
                         [--session-file SESSION] --env-file FILE

Serves the Quorvanta API on this machine until interrupted. Once it listens, FILE holds
the settings that point the application at it, and its certificate authority lies beside FILE.
SESSION gets the session of an account that is signed in already.
With a FOLDER, the accounts, their data and their sessions are kept there between runs;
without one, they end with the process.
)";

// An empty path means that the option was not given. That is an error for envFile, while without a
// sessionFile no session is written.
struct Arguments {
    standin::Options options{.paced = true, .keepsTraffic = false};
    fs::path envFile;
    fs::path sessionFile;
};

// Takes the text only if the whole of it is a number that fits 16 bits. "8080" gives 8080; "80a"
// stops before its end and "70000" is out of range, so both give nothing.
std::optional<std::uint16_t> portNumber(std::string_view digits)
{
    std::uint16_t port = 0;
    const auto [end, failure] = std::from_chars(digits.begin(), digits.end(), port);
    return failure == std::errc() && end == digits.end() ? std::optional(port) : std::nullopt;
}

std::optional<Arguments> parse(const std::vector<std::string_view> &words)
{
    Arguments arguments;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const std::string_view option = *word;
        if (option == "--sample-data") {
            arguments.options.sampleData = true;
            continue;
        }
        // The options from here on take a value, so the iterator moves on to it; an option at the
        // very end has none.
        if (++word == words.end())
            return std::nullopt;
        // A value that does not suit its option matches no branch and ends in the last one:
        // "--language fr" is refused just as an unknown option is.
        if (option == "--language" && (*word == "zh" || *word == "en"))
            arguments.options.language = *word == "zh" ? standin::Language::chinese : standin::Language::english;
        else if (const auto port = portNumber(*word); option == "--port" && port)
            arguments.options.port = *port;
        else if (option == "--env-file")
            arguments.envFile = fs::absolute(*word);
        else if (option == "--session-file")
            arguments.sessionFile = *word;
        else if (option == "--store")
            arguments.options.storeFolder = fs::absolute(*word).string();
        else
            return std::nullopt;
    }
    return arguments.envFile.empty() ? std::nullopt : std::optional(arguments);
}

/// Whoever waits for the file never sees half of it.
void writeAtomically(const fs::path &path, const std::string &text)
{
    // Lies beside the target, so that the rename stays within one file system and swaps the
    // finished file in as one step.
    const fs::path partial = path.string() + ".partial";
    fs::remove(partial);
    // The flush belongs to the condition: a write that fails only when the buffer empties must
    // show before the rename.
    if (!(std::ofstream(partial) << text << std::flush))
        throw std::runtime_error("Could not write " + path.string());
    fs::rename(partial, path);
}

std::string sessionJson(const standin::SignIn &account)
{
    return R"({"token":")" + account.token + R"(","refreshToken":")" + account.refreshToken + R"(","user":{"id":")"
        + account.userId + R"(","name":")" + account.name + R"(","email":")" + account.email + R"("}})";
}

void serve(Arguments arguments)
{
    // Blocked before the server's thread exists, so that only the wait below receives them.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endings, signal);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const auto print = [](const std::string &line) { std::cout << "[stand-in] " << line << std::endl; };
    arguments.options.announce = print;
    standin::Server server(arguments.options);
    print("Listening on " + server.url() + ". Sign in with any address: the code appears here.");
    server.newPairingCode();
    if (!arguments.sessionFile.empty())
        writeAtomically(arguments.sessionFile, sessionJson(server.signIn("seeker@example.com")));

    const fs::path authorityFile = arguments.envFile.string() + ".ca.pem";
    writeAtomically(authorityFile, server.authorityPem());
    // Written last, because a reader that sees this file may at once open the authority file it
    // names.
    writeAtomically(arguments.envFile,
        "QUORVANTA_API_URL=" + server.url() + "\nQUORVANTA_CA_FILE=" + authorityFile.string()
            + "\nQUORVANTA_WEB_URL=" + server.url() + "\nQUORVANTA_PAYOUT_HOST=127.0.0.1\n");

    int received = 0;
    // Returns the blocked signal instead of running a handler, so the removals below are ordinary
    // code.
    sigwait(&endings, &received);
    fs::remove(arguments.envFile);
    fs::remove(authorityFile);
}

} // namespace

int main(int argc, char *argv[])
try {
    // The words are views into argv, which lasts as long as main does.
    const auto arguments = parse({argv + 1, argv + argc});
    if (!arguments) {
        std::cerr << usage;
        return 2;
    }
    serve(*arguments);
    return 0;
} catch (const std::exception &failure) {
    std::cerr << "quorvanta-standin: " << failure.what() << '\n';
    return 1;
}
