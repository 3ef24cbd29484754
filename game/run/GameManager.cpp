// run controller comes here
