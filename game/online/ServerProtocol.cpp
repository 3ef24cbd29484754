#include "game/online/ServerProtocol.hpp"

#include "game/online/AccountSecret.hpp"
#include "game/state/Keys.hpp"

namespace korvane::online {

OnlineSettings& OnlineSettings::current() {
    static OnlineSettings settings;
    return settings;
}

std::string encodeForm(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        for (const std::string* part : {&name, &value}) {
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
    if (!secret.empty()) f.emplace_back(kSecretField, secret);
    return f;
}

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
            pieces.emplace_back(reply.substr(start));
            return pieces;
        }
        pieces.emplace_back(reply.substr(start, semi - start));
        start = semi + 1;
    }
}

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
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        rows.push_back({int(i) + 1, listField(pieces[i], "username:"), listField(pieces[i], "bestdistance:")});
    return rows;
}

InsertOutcome insertOutcome(std::string_view reply) {
    if (reply == kInsertCreated) return InsertOutcome::Created;
    if (reply == kInsertNameTaken) return InsertOutcome::NameTaken;
    return InsertOutcome::Other;
}

}  // namespace korvane::online
