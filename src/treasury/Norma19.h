#pragma once
// The norm 19 direct-debit file "CSB19_80", the older Spanish bank format,
// written from the labels window in its bank-file mode: records of 163
// characters in the ANSI code page, each ended by CR LF: the presenter
// header, the ordering header, one individual record per receipt in
// ascending number, the ordering total and the presenter total. The record
// codes begin with "5" in a file in euros and with "0" in pesetas.
//
// The file is built whole before it is written, written aside and put in
// place in one step; the receipts are read and never changed. A value
// that does not fit its field, or a receipt that a SEPA bank file holds
// already (MotivoReciboEnRemesa), refuses the whole file, each receipt named.

#include "core/RegistroVentanas.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QStringList>

namespace brv {

inline const QString kFicheroNorma19 = QStringLiteral("CSB19_80");
inline constexpr int kLargoRegistroNorma19 = 163;

// What a file is made of, once the user has answered the prompts.
struct EntradaNorma19 {
    qint32 desde = 0, hasta = 0;  // the range of receipt numbers
    QString estado;               // "Todos", or the state a receipt must have
    bool pesetas = false;         // the file in pesetas, else in euros
    QString entidad, oficina, dc, cuenta; // the account credited (4, 4, 2 and 10 digits)
    QDate fecha;                  // the day the file is made (creation and charge date)
    double cambio = 166.386;      // the rate between the two currencies
};

struct FicheroNorma19 {
    QStringList registros;   // each of 163 characters
    QStringList errores;     // why the file is refused; empty when it may be written
    int individuales = 0;
    qint64 total = 0;        // in hundredths of a euro, or whole pesetas
    int sinImporte = 0;      // receipts of zero or negative amount left out (no debit)
};

// Builds the file from the company record, the receipts of the range and
// their customers. Errors of those reads reach the caller.
FicheroNorma19 ConstruirFicheroNorma19(dao::Database& bd, const EntradaNorma19& e);

// The presenter identifier: the first nine characters of the tax number,
// "000", padded with blanks to 12.
QString IdentificadorPresentadorNorma19(const QString& nif);

// The writer behind the labels window's "&Procesar" in its bank-file mode:
// asks the account credited (each prompt may be cancelled, which writes
// nothing; its check digits are checked), builds the file and writes it
// into the folder, telling the outcome. Registered by name at start-up.
void EscribirDiscoNorma19(const PeticionNorma19& peticion);

} // namespace brv
