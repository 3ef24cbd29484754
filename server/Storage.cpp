/*
 * Picks the storage backend from the prefix of the address and passes on the backend's own result
 * and error.
 */
#include "server/Storage.hpp"

#include "server/PostgresStorage.hpp"
#include "server/SqliteStorage.hpp"

namespace korvane::server {

std::unique_ptr<Storage> openStorage(std::string_view address, std::string& error) {
    if (address.starts_with("sqlite:")) {
        // Drops the seven characters of "sqlite:" and takes the rest as it stands, so
        // "sqlite:/data/a.db" opens "/data/a.db".
        const std::string path(address.substr(7));
        if (path.empty()) {
            error = "--db sqlite: needs a file path";
            return nullptr;
        }
        return SqliteStorage::open(path, error);
    }
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return PostgresStorage::open(std::string(address), error);
    error = "--db needs sqlite:PATH or postgresql://..., not '" + std::string(address) + "'";
    return nullptr;
}

}  // namespace korvane::server
