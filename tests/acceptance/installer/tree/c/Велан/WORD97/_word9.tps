fixture file _word9.tps
