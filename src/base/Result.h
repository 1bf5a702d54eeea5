#pragma once
// The one shape of a result that says whether something worked: an error code, the detail the person
// reads (the system's own reason, a file's name), and room for what the operation gives besides (the
// row to select, the image read). The error enum's first value, None, says it worked. Plain C++.

#include <string>
#include <utility>

namespace kqm {

/// The error code of an operation that only works or fails; the detail says why it failed.
enum class Failure { None, Failed };

/// What a result without anything besides its error and detail carries.
struct NoPayload {};

/// `Error` is an enum whose first value (None) means success. The payload's members are the result's
/// own (`result.selected`), so a caller reads them as it reads `error` and `detail`.
template <typename Error, typename Payload = NoPayload>
struct [[nodiscard]] Result : Payload {
    Error error{};
    std::string detail;  ///< when it failed: what the person reads (the system's reason)

    [[nodiscard]] bool ok() const { return error == Error{}; }
    explicit operator bool() const { return ok(); }

    [[nodiscard]] static Result success(Payload payload = {}) { return Result{std::move(payload), Error{}, {}}; }
    [[nodiscard]] static Result failure(Error error, std::string detail = {}, Payload payload = {}) {
        return Result{std::move(payload), error, std::move(detail)};
    }
};

}  // namespace kqm
