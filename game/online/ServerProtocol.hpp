#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::online {

inline constexpr std::string_view kListEndpoint = "/leaderboard.php";
inline constexpr std::string_view kInsertEndpoint = "/insert_leaderboard.php";
inline constexpr std::string_view kUpdateEndpoint = "/update_leaderboard.php";
inline constexpr std::string_view kAnyUpdateEndpoint = "/any_update.php";
inline constexpr std::string_view kProbePath = "/zembrax/_db/connection.php";
// Sent with insert and update: the account's own secret, so nobody else can overwrite its record.
inline constexpr std::string_view kSecretField = "addsecret";

inline constexpr std::string_view kInsertCreated = "0";
inline constexpr std::string_view kInsertNameTaken = "name_already_exists";
inline constexpr std::string_view kUpdateAnnounced = "any_update";

// Where the game finds its server: every component's `domain` (scheme, host and folder, without a
// trailing "/") and the probe's own address. The command line's --server sets them all.
struct OnlineSettings {
    std::string domain = "http://127.0.0.1:8080";
    std::string probeAddress;  // empty: the domain's probe path
    // Only a game told where its server is (--server, or the saved SERVER_DOMAIN; ./play always
    // tells it) watches the connection: without one, a failed poll would freeze every menu and run
    // that has no server, as headless runs, replays and tests have none. Such a game plays offline.
    bool serverGiven = false;
    std::string source = "none";  // where the domain came from: "command line", "saved" or "none"

    std::string probe() const { return probeAddress.empty() ? domain + std::string(kProbePath) : probeAddress; }
    // The command line's server for this run (empty: none given), else the saved SERVER_DOMAIN; the
    // probe's address from the saved SERVER_PROBE. A saved value that is not a server address is
    // refused with a line in the log, and the game plays offline (or probes the domain).
    void load(std::string_view commandLineServer);
    static OnlineSettings& current();
};

// An http:// or https:// address of a host (a name, an IPv4 address or a bracketed IPv6 one), an
// optional port from 1 to 65535 and an optional folder, without its trailing "/". Nothing, and
// `why` filled, for anything else: another scheme, a user or password before the host (it would
// sit in the clear in the saved state), a query, a fragment, spaces or control characters.
std::optional<std::string> serverAddress(std::string_view text, std::string& why);

using FormFields = std::vector<std::pair<std::string, std::string>>;
// "name=value&..." in the given order, every byte outside the unreserved set escaped.
std::string encodeForm(const FormFields& fields);

// The insert form, fields in protocol order. The integers are the account panel's settings.
struct InsertForm {
    int adduserid = 0;
    std::string addusername;
    int adddistance = 0;
    int adduserlogin = 0, addcountplaybutton = 0, addrestartbutton = 0, addcountchestbutton = 0,
        addcountadschestbutton = 0, addcountrankbutton = 0, addcountcomebackbutton = 0,
        addcountcomebackadsbutton = 0, addstayhomepage = 0, addfinished = 0;
    std::string secret;  // empty: sent without one

    FormFields fields() const;
    std::string encode() const { return encodeForm(fields()); }
};

// The update form, fields in protocol order; the record is named by "wherefield" = "username".
struct UpdateForm {
    std::string addusername, addemailplayer;
    int adddistance = 0;
    int adduserlogin = 0, addcountplaybutton = 0, addrestartbutton = 0, addcountchestbutton = 0,
        addcountadschestbutton = 0, addcountrankbutton = 0, addcountcomebackbutton = 0,
        addcountcomebackadsbutton = 0, addstayhomepage = 0, addfinished = 0;
    std::string secret;

    // Every value from the saved state as it is now.
    static UpdateForm fromSavedState();
    FormFields fields() const;
    std::string encode() const { return encodeForm(fields()); }
};

// The list reply split at every ";": N records and the piece after the last ";". A reply of ""
// is one piece and no record; a reply without its final ";" loses its last record.
std::vector<std::string> splitList(std::string_view reply);
// The text after the first `field` ("username:") in `record`, up to the first "|" after it.
std::string listField(std::string_view record, std::string_view field);

struct ListRow {
    int rank = 0;
    std::string name, distance;  // distance as sent, in whole metres
};
// Rows for the pieces of a reply: record i has rank i + 1; the last piece is no record.
std::vector<ListRow> listRows(const std::vector<std::string>& pieces);

enum class InsertOutcome { Created, NameTaken, Other };
InsertOutcome insertOutcome(std::string_view reply);

}  // namespace korvane::online
