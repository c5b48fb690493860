#pragma once
// The download executor of the windows: the transfer runs on a thread of
// its own while a progress window shows how much has arrived and offers to
// cancel; the interface keeps answering meanwhile.

namespace brv {

// Installs it as the executor of every download of the help services.
void InstalarDialogoDescarga();

} // namespace brv
