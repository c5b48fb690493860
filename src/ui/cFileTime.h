#pragma once
// The three times of a file (creation, last access, last write) as texts,
// and setting them from a date text and a time text.
//
// A time reads as day/month/year hour:minute:second without leading zeros
// (the 5th of March 2024 at 09:07:05 is "5/3/2024 9:7:5"), in local time
// unless UseLocalTime is False, then in universal time. Where the file
// system keeps no creation time, Creation is "" and CreationDisponible()
// False: the creation time is never stood in for by another time.

#include <QDateTime>
#include <QString>

namespace brv {

class cFileTime {
public:
    bool UseLocalTime() const { return useLocalTime_; }
    void setUseLocalTime(bool v) { useLocalTime_ = v; }

    // The texts of the file last read; setting one changes only the text.
    QString Creation() const { return creation_; }
    void setCreation(const QString& v) { creation_ = v; }
    QString LastAccess() const { return lastAccess_; }
    void setLastAccess(const QString& v) { lastAccess_ = v; }
    QString LastWrite() const { return lastWrite_; }
    void setLastWrite(const QString& v) { lastWrite_ = v; }
    // False when the last file read has no known creation time.
    bool CreationDisponible() const { return creacionDisponible_; }

    // Reads the file's times into the texts. False, with the texts as they
    // were, when the name is no readable file.
    bool LeerFechaHora(const QString& Filename);

    // Sets the chosen times of the file to the date and time given, read
    // day first as the program reads dates ("5/3/2024", "9:07:05"). False
    // when no such file exists, it cannot be opened for writing or the
    // system refuses a time; creation times can be set only where the
    // system allows it (not on Linux). A date or time that does not read
    // throws ErrorNumerado 13.
    bool AsignarFechaHora(const QString& Filename, const QString& NuevaFecha, const QString& NuevaHora,
                          bool AsignarCreation, bool AsignarLastAccess, bool AsignarLastWrite);

    // The text form of a moment, in local or universal time.
    static QString TextoHora(const QDateTime& momento, bool horaLocal);

private:
    bool useLocalTime_ = true;
    bool creacionDisponible_ = false;
    QString creation_;
    QString lastAccess_;
    QString lastWrite_;
};

} // namespace brv
