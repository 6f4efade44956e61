// horo's own checks of one person, made in-process before horo is run: the batch reader of
// horo/input (the same parsers and the same checks as the dialogue, each refusal in
// horo's words) over the person's one-record CSV. horo checks the same again when it runs.
#pragma once

#include "web/service.h"

namespace web {

// The refusals horo --batch would give the person (the sheet's years); empty: accepted.
Rejections horo_checks(const Person& person);

// A service that asks another only for people horo's checks accept.
class CheckedService : public HoroscopeService {
  public:
    explicit CheckedService(const HoroscopeService& inner) : inner_(inner) {}
    Answer compute(const Person& person, Wanted wanted = {}) const override;

  private:
    const HoroscopeService& inner_;
};

}  // namespace web
