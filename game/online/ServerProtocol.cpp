/*
 * Turns settings, forms and replies into the text the server protocol uses and back. Loading the
 * settings takes the command line's server or a saved address that serverAddress accepts. A form
 * lists its fields in order and encodeForm escapes them into the request body. In the other
 * direction splitList cuts a reply into pieces and listRows reads each record through listField.
 * The settings are the one shared object here; the parsing and encoding functions keep no state
 * between calls.
 */
#include "game/online/ServerProtocol.hpp"

#include <cctype>

#include "game/online/AccountSecret.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Quote.hpp"

namespace korvane::online {

// Built on first use and kept until the program ends. Loading assigns into this same object, so a
// reference taken earlier sees the new values.
OnlineSettings& OnlineSettings::current() {
    static OnlineSettings settings;
    return settings;
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The question mark and the hash are absent from the set, which is how serverAddress comes to
// refuse a query or a fragment.
bool pathChar(char c) { return isAlnum(c) || std::string_view("-._~/%!$&'()*+,;=:@").find(c) != std::string_view::npos; }

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters for bytes above 127: where char is signed they would be negative, and
    // tolower is undefined for such values.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<std::string> serverAddress(std::string_view text, std::string& why) {
    std::string_view rest = text;
    const std::string head = lower(text.substr(0, 8));
    if (head.starts_with("http://")) rest.remove_prefix(7);
    else if (head.starts_with("https://")) rest.remove_prefix(8);
    else return why = "it must start with http:// or https://", std::nullopt;
    const size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // Tested before the split at the colon, since "user:word@host" would otherwise be refused for
    // its port, with a misleading reason.
    if (authority.find('@') != std::string_view::npos)
        return why = "it names a user or password, which would be kept in the clear", std::nullopt;
    std::string_view host = authority, port;
    // An IPv6 host has colons of its own, so its port is looked for only after the closing
    // bracket: "[::1]:80" gives the host "[::1]" and the port "80". A close at index 1 means empty
    // brackets.
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return why = "its IPv6 host is not closed by ]", std::nullopt;
        // Checks the characters only, not the grouping of the address.
        for (char c : authority.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return why = "its IPv6 host is not an address", std::nullopt;
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return why = "something follows its IPv6 host", std::nullopt;
        port = after.empty() ? after : after.substr(1);
        if (!after.empty() && port.empty()) return why = "its port is empty", std::nullopt;
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return why = "its port is empty", std::nullopt;
    }
    if (host.empty()) return why = "it names no host", std::nullopt;
    if (!host.starts_with('['))
        for (char c : host)
            if (!isAlnum(c) && c != '.' && c != '-') return why = "its host is not a host name or address", std::nullopt;
    if (!port.empty()) {
        long n = 0;
        for (char c : port) {
            // The length limit keeps the sum small: five digits make at most 99999, which fits a
            // long. So 70000 gets through this loop and is refused by the range test after it.
            if (!isDigit(c) || port.size() > 5) return why = "its port is not a number from 1 to 65535", std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 65535) return why = "its port is not a number from 1 to 65535", std::nullopt;
    }
    for (char c : path)
        if (!pathChar(c))
            return why = c == '?' || c == '#' ? "it carries a query or a fragment" : "its folder has a character an address cannot",
                   std::nullopt;
    // All slashes at the end go, because the endpoint paths begin with one. The host is known not
    // to be empty, so the loop stops before it can reach the slashes of the scheme.
    std::string out(text);
    while (out.ends_with('/')) out.pop_back();
    return out;
}

// Starts again from the defaults, so nothing from an earlier load survives. The saved domain is
// read, and a refusal of it logged, only when the command line gave none.
void OnlineSettings::load(std::string_view commandLineServer) {
    *this = OnlineSettings{};
    // An empty saved value counts as not set and passes without a log line; only a value that is
    // present and refused gets one.
    auto saved = [](StringKey key, std::string_view instead) -> std::optional<std::string> {
        const std::string value = get(key);
        if (value.empty()) return std::nullopt;
        std::string why;
        if (auto address = serverAddress(value, why)) return address;
        // A value with a user or password in it is not repeated in the log.
        const bool secretInside = value.find('@') != std::string::npos;
        kv::Log::info("online: the saved {} {}is refused: {}; {}", key.name,
                      secretInside ? "" : kv::quoteForMessage(value, 80) + " ", why, instead);
        return std::nullopt;
    };
    if (!commandLineServer.empty()) {
        domain = std::string(commandLineServer);
        serverGiven = true;
        source = "command line";
    } else if (auto address = saved(keys::SERVER_DOMAIN, "the game plays offline")) {
        domain = *address;
        serverGiven = true;
        source = "saved";
    }
    if (auto probe = saved(keys::SERVER_PROBE, "the probe asks the server itself")) probeAddress = *probe;
}

// Names and values go through the same escaping, byte by byte, so UTF-8 text becomes one escape
// for each byte. The pair "addusername" and "A b" becomes "addusername=A%20b": the space is byte
// 0x20, written as its high and low hex digits, not as a plus sign.
std::string encodeForm(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        // A finished pair leaves at least its "=" in the output, so an empty output means the
        // first pair even if that pair was empty.
        if (!out.empty()) out.push_back('&');
        for (const std::string* part : {&name, &value}) {
            // Unsigned, so that the shift by four gives an index from 0 to 15; a negative char
            // would index outside the digit table.
            for (const unsigned char c : *part) {
                const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                   c == '-' || c == '_' || c == '.' || c == '~';
                if (plain) {
                    out.push_back(char(c));
                } else {
                    out.push_back('%');
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                }
            }
            if (part == &name) out.push_back('=');
        }
    }
    return out;
}

namespace {
// Works for both forms because their counter members share these names. The order of the calls is
// the order on the wire, so moving a line changes the insert and the update alike.
void addCounters(FormFields& f, const auto& form) {
    auto add = [&](const char* name, int v) { f.emplace_back(name, std::to_string(v)); };
    add("adduserlogin", form.adduserlogin);
    add("addcountplaybutton", form.addcountplaybutton);
    add("addrestartbutton", form.addrestartbutton);
    add("addcountchestbutton", form.addcountchestbutton);
    add("addcountadschestbutton", form.addcountadschestbutton);
    add("addcountrankbutton", form.addcountrankbutton);
    add("addcountcomebackbutton", form.addcountcomebackbutton);
    add("addcountcomebackadsbutton", form.addcountcomebackadsbutton);
    add("addstayhomepage", form.addstayhomepage);
    add("addfinished", form.addfinished);
}
}  // namespace

FormFields InsertForm::fields() const {
    FormFields f{{"adduserid", std::to_string(adduserid)},
                 {"addusername", addusername},
                 {"adddistance", std::to_string(adddistance)}};
    addCounters(f, *this);
    // Without a secret the field is left out altogether, rather than sent with an empty value.
    if (!secret.empty()) f.emplace_back(kSecretField, secret);
    return f;
}

// A snapshot: the form holds its own values, so a counter that changes afterwards reaches the
// server only with a form built later.
UpdateForm UpdateForm::fromSavedState() {
    UpdateForm u;
    u.addusername = get(keys::USERNAME);
    u.addemailplayer = get(keys::EMAIL);
    u.adddistance = get(keys::BEST_DISTANCE);
    u.adduserlogin = get(keys::USER_LOGIN);
    u.addcountplaybutton = get(keys::COUNT_PLAY_BUTTON);
    u.addrestartbutton = get(keys::COUNT_RESTART_BUTTON);
    u.addcountchestbutton = get(keys::COUNT_CHEST_BUTTON);
    u.addcountadschestbutton = get(keys::COUNT_ADS_CHEST_BUTTON);
    u.addcountrankbutton = get(keys::COUNT_RANK_BUTTON);
    u.addcountcomebackbutton = get(keys::COUNT_COMEBACK_BUTTON);
    u.addcountcomebackadsbutton = get(keys::COUNT_COMEBACK_ADS_BUTTON);
    u.addstayhomepage = get(keys::COUNT_STAY_HOMEPAGE);
    u.addfinished = get(keys::COUNT_FINISHED);
    u.secret = storedAccountSecret();
    return u;
}

FormFields UpdateForm::fields() const {
    FormFields f{{"addusername", addusername},
                 {"addemailplayer", addemailplayer},
                 {"adddistance", std::to_string(adddistance)}};
    addCounters(f, *this);
    f.emplace_back("wherefield", "username");
    // The name goes out twice, as a value of the record and as the key that selects it; both come
    // from the same member and cannot differ.
    f.emplace_back("wherecondition", addusername);
    if (!secret.empty()) f.emplace_back(kSecretField, secret);
    return f;
}

std::vector<std::string> splitList(std::string_view reply) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t semi = reply.find(';', start);
        if (semi == std::string_view::npos) {
            // The tail is kept even when empty, so "a;b;" gives "a", "b" and "". There is thus
            // always a last piece for listRows to pass over.
            pieces.emplace_back(reply.substr(start));
            return pieces;
        }
        pieces.emplace_back(reply.substr(start, semi - start));
        start = semi + 1;
    }
}

// From "username:Ann|bestdistance:120" the field "bestdistance:" gives "120", as no bar follows
// it, and "username:" gives "Ann".
std::string listField(std::string_view record, std::string_view field) {
    const size_t at = record.find(field);
    // A record without the field gives what follows nothing in particular: the whole record,
    // as the list's readers always have; the server sends both fields in every record.
    std::string_view rest = at == std::string_view::npos ? record : record.substr(at + field.size());
    const size_t bar = rest.find('|');
    return std::string(bar == std::string_view::npos ? rest : rest.substr(0, bar));
}

std::vector<ListRow> listRows(const std::vector<std::string>& pieces) {
    std::vector<ListRow> rows;
    // Adding to the index instead of subtracting from the size keeps an empty vector from wrapping
    // round to a huge bound.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        rows.push_back({int(i) + 1, listField(pieces[i], "username:"), listField(pieces[i], "bestdistance:")});
    return rows;
}

InsertOutcome insertOutcome(std::string_view reply) {
    // The whole reply must match; even an added newline makes the outcome Other.
    if (reply == kInsertCreated) return InsertOutcome::Created;
    if (reply == kInsertNameTaken) return InsertOutcome::NameTaken;
    return InsertOutcome::Other;
}

}  // namespace korvane::online
