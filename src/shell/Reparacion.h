#pragma once
// Repair of the open company's database: after the user's confirmation the
// shared connection is closed and the file is compacted into "REPARA.MDB" in
// the data folder, checked, and put in the company file's place in one step
// (dao::Database::RepairDatabase). The company file is never deleted: any
// failure leaves it as it was and says why.

#include <QString>

namespace brv {

// The name of the repair copy in the data folder.
inline const QString kFicheroReparacion = QStringLiteral("REPARA.MDB");

// Asks, repairs and reports; `tituloVentana` titles the question (the main
// window's caption). True after a successful repair. The shared connection
// stays closed: the next window that needs the company opens it again.
bool repararBD(const QString& tituloVentana);

} // namespace brv
