/*
 * Keeps the count of pieces per row, from typed text or one by one, and derives the amounts from
 * those counts on demand, so no stored total can fall out of step.
 */
#include "cash/Arqueo.h"

namespace brv {

qint64 Arqueo::LeerCantidad(const QString& texto)
{
    qint64 n = 0;
    for (QChar c : texto) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
        // Checked at every digit, so n stays below 10,000,000 and cannot overflow however long the
        // text is.
        if (n > kMaximo)
            return kMaximo;
    }
    return n;
}

void Arqueo::fijarTexto(int fila, const QString& texto)
{
    cantidades_[size_t(fila)] = LeerCantidad(texto);
    tocados_[size_t(fila)] = true;
}

void Arqueo::sumarUno(int fila)
{
    cantidades_[size_t(fila)] = std::min(kMaximo, cantidades_[size_t(fila)] + 1);
    tocados_[size_t(fila)] = true;
}

bool Arqueo::algunoTocado() const
{
    for (bool t : tocados_)
        if (t)
            return true;
    return false;
}

qint64 Arqueo::totalCentimos() const
{
    qint64 t = 0;
    for (int i = 0; i < kFilas; ++i)
        t += centimosFila(i);
    return t;
}

QString Arqueo::TextoImporte(qint64 centimos)
{
    const qint64 euros = centimos / 100, resto = centimos % 100;
    QString t = QString::number(euros);
    if (resto == 0)
        return t;
    // Padded to two digits before trimming: 5 cents gives "05" and stays so, while 70 gives "70"
    // and becomes "7".
    QString dec = QStringLiteral("%1").arg(resto, 2, 10, QLatin1Char('0'));
    if (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    return t + QLatin1Char(',') + dec;
}

} // namespace brv
